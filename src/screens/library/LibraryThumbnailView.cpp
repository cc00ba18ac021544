/*
 * Shows one library entry in a reusable slot: picture or cover, tint and NEW mark. SetDataButton
 * and SetDataToggle store the callbacks and then run SetData, which takes the picture from the
 * caller's cache or starts a load. Since a slot can be bound again while a load is running,
 * shownPath_ records the path it currently wants, and late results are checked against it.
 */
#include "screens/library/LibraryThumbnailView.h"

#include "assets/Asset.h"
#include "assets/CharacterAssetURI.h"
#include "assets/SpriteResource.h"
#include "engine/GameObject.h"
#include "engine/Selectable.h"

namespace game {

// The handlers are attached once and read the callback and index when fired, so binding another
// entry needs no new handler.
void LibraryThumbnailView::Awake() {
    engine::Ref<LibraryThumbnailView> self(this);
    if (thumbnailBtn) thumbnailBtn->onClick.Add([self] {
        if (self && self->OnThumbnailClickCallback) self->OnThumbnailClickCallback(self->dataIndex_);
    });
    // Switching within a group turns one toggle off and another on; only the one turned on
    // reports.
    if (thumbnailToggle) thumbnailToggle->onValueChanged.Add([self](bool isOn) {
        if (self && isOn && self->OnThumbnailChangeCallback) self->OnThumbnailChangeCallback(self->dataIndex_);
    });
}

void LibraryThumbnailView::SetData(const LibraryDataPtr& entry, int dataIndex, const ThumbnailCache* cache) {
    if (!entry) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    dataIndex_ = dataIndex;
    if (entry->ResourcesPath.empty()) {
        // An empty path also makes a load still running for the previous entry fail its
        // comparison.
        shownPath_.clear();
        if (hideSprite) hideSprite->SetActive(true);
        if (thumbnail) thumbnail->gameObject()->SetActive(false);
    } else {
        if (hideSprite) hideSprite->SetActive(false);
        SetThumbnail(entry->ResourcesPath, cache);
    }
    // Dark only for an evolution origin that isn't active; all other entries keep full colour.
    ChangeThumbnailColor(!(entry->IsEvolutionOrigin && !entry->IsCharaActive));
    ChangeNewIcon(entry->IsNew);
}

void LibraryThumbnailView::SetDataButton(const LibraryDataPtr& entry, int dataIndex, std::function<void(int)> clickCallback,
                                         std::function<void(const std::string&, std::shared_ptr<engine::Sprite>)> loadCallback,
                                         const ThumbnailCache* cache) {
    // Callbacks go in first: SetData may start a load, which copies the load callback at that
    // moment.
    OnThumbnailClickCallback = std::move(clickCallback);
    OnLoadThumnbnailCallback = std::move(loadCallback);
    SetData(entry, dataIndex, cache);
}

void LibraryThumbnailView::SetDataToggle(const LibraryDataPtr& entry, int dataIndex, engine::ToggleGroup* group,
                                         std::function<void(int)> changeCallback) {
    if (thumbnailToggle) thumbnailToggle->SetGroup(group);
    OnThumbnailChangeCallback = std::move(changeCallback);
    // Without a cache, each binding with a path loads its picture.
    SetData(entry, dataIndex, nullptr);
}

void LibraryThumbnailView::SetThumbnail(const std::string& path, const ThumbnailCache* cache) {
    shownPath_ = path;
    if (cache) {
        // A stored null counts as a hit: the picture stays hidden and the failed path isn't loaded
        // again.
        if (auto found = cache->find(path); found != cache->end()) {
            if (thumbnail) {
                thumbnail->sprite = found->second;
                thumbnail->gameObject()->SetActive(found->second != nullptr);
            }
            return;
        }
    }
    // Hides the previous entry's picture while the new one loads.
    if (thumbnail) thumbnail->gameObject()->SetActive(false);
    engine::Ref<LibraryThumbnailView> self(this);
    Asset::LoadAsync<SpriteResource>(CharacterAssetURI::GetThumbnailURI(path),
                                     [self, path, store = OnLoadThumnbnailCallback](SpriteResource* resource) {
        std::shared_ptr<engine::Sprite> picture = resource ? resource->GetSprite() : nullptr;
        // What came back is kept (a missing picture too) even when the view shows another entry by now.
        if (store) store(path, picture);
        // A view reused for another path meanwhile keeps what it shows now.
        if (!self || self->shownPath_ != path) return;
        if (self->thumbnail) self->thumbnail->gameObject()->SetActive(picture != nullptr);
        if (self->thumbnail) self->thumbnail->sprite = picture;
    });
}

void LibraryThumbnailView::ChangeThumbnailColor(bool isActive) {
    if (thumbnail) thumbnail->color = isActive ? GET_COLOR : NOT_GET_COLOR;
}

void LibraryThumbnailView::ChangeNewIcon(bool isNew) {
    if (newIcon) newIcon->SetActive(isNew);
}

void LibraryThumbnailView::ChangeToggleActive(bool isActive) {
    if (thumbnailToggle) thumbnailToggle->SetInteractable(isActive);
}

}  // namespace game
