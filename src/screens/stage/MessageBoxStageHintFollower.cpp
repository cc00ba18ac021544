/*
 * Builds the list in two steps: AddFollower clones the hidden template and stores the records in
 * the copy, and the show callback then has each cell draw itself from them. A follower added after
 * that callback keeps the template's look until the next show. A tap on a thumbnail runs a
 * coroutine that fills a detail box and hands it to the manager. Dismissing the box unloads the
 * held assets.
 */
#include "screens/stage/MessageBoxStageHintFollower.h"

#include <algorithm>

#include "assets/Asset.h"
#include "assets/SpriteResource.h"
#include "engine/GameObject.h"
#include "engine/Layout.h"
#include "engine/LayoutGroup.h"
#include "engine/TextFormat.h"
#include "engine/Transform.h"
#include "screens/roster/MessageBoxCharacterDetail.h"
#include "screens/roster/MessageBoxCharacterDetailHelper.h"
#include "ui/MessageBoxManager.h"

namespace game {

// ---- One follower ----

void StageHintFollowerView::Refresh() {
    if (!RecordFollower) return;
    SetName(RecordFollower->name);
    SetDescription(RecordFollower->description);
    // Looked up at each refresh instead of taken from RecordUserFollower, so the badge follows the
    // ownership at the time of drawing.
    const bool owned = UserFollower::GetFromFollower(RecordFollower.get()).has_value();
    if (thumbnailImage) {
        auto* sprite = Asset::Get<SpriteResource>(RecordFollower->GetThumbnailUri());
        thumbnailImage->sprite = sprite ? sprite->GetSprite() : nullptr;
    }
    if (thumbnailButton) {
        thumbnailButton->SetInteractable(true);
        // Refresh runs again on each show; the flag keeps it to one click handler per cell, so one
        // tap opens one box.
        if (!hooked) {
            hooked = true;
            engine::Ref<StageHintFollowerView> self(this);
            thumbnailButton->onClick += [self] {
                if (!self || !self->RecordFollower) return;
                // Asked again at the tap, since ownership may have changed after the badge was
                // drawn.
                const bool ownedNow = UserFollower::GetFromFollower(self->RecordFollower.get()).has_value();
                self->OnClickEvent(!ownedNow);
            };
        }
    }
    if (badgeText) {
        badgeText->SetText(owned ? HaveText : NotHaveText);
        badgeText->color = owned ? colorTextHave : colorTextNotHave;
    }
    for (const auto& image : badgeImages)
        if (image) image->color = owned ? colorBadgeHave : colorBadgeNotHave;
}

void StageHintFollowerView::OnClickEvent(bool isFixedLevel) { StartCoroutine(ShowDetail(isFixedLevel)); }

engine::Task<> StageHintFollowerView::ShowDetail(bool isFixedLevel) {
    // This copy keeps the follower alive across the awaits below, even if the cell's record is
    // replaced meanwhile.
    std::shared_ptr<const Follower> follower = RecordFollower;
    if (!follower) co_return;
    auto helper = MessageBoxCharacterDetailHelper::Create();
    helper->Initialize();
    if (isFixedLevel) {
        engine::Task<> fill = helper->SetFixedLevelFollowerData(follower);
        co_await fill;
    } else {
        engine::Task<> fill = helper->SetFollowerData(follower, false);
        co_await fill;
        // The flags are set once the fill has finished and before the box is shown; the
        // fixed-level branch leaves them alone.
        if (MessageBoxCharacterDetail* box = helper->MessageBox())
            box->OverrideViewFlags(static_cast<MessageBoxCharacterDetail::ViewFlags>(OwnedDetailViewFlags));
    }
    if (MessageBoxManager* manager = MessageBoxManager::Instance())
        if (MessageBoxCharacterDetail* box = helper->MessageBox()) manager->Show(box);
}

// ---- The box ----

void MessageBoxStageHintFollower::Created() {
    MessageBoxHasCancelButton::Created();
    engine::Ref<MessageBoxStageHintFollower> self(this);
    DidShowCallback += [self] {
        if (!self) return;
        for (const auto& cell : self->followerList)
            if (cell) cell->Refresh();
    };
    DidDismissCallback += [self] {
        if (self) self->ReleaseLoadedAssets();
    };
    followerList.clear();
    // The template stays inactive as the source of the copies, which is why AddCell switches each
    // copy on.
    if (cellTemplate) cellTemplate->gameObject()->SetActive(false);
}

StageHintFollowerView* MessageBoxStageHintFollower::AddCell(int followerID) {
    if (!cellTemplate || !scrollContent) return nullptr;
    engine::GameObject* copy = engine::Instantiate(cellTemplate->gameObject(), scrollContent->transform());
    copy->name = engine::Format("follower{0:D3}", followerID);
    copy->SetActive(true);
    auto* cell = copy->GetComponent<StageHintFollowerView>();
    if (cell) followerList.emplace_back(cell);
    return cell;
}

void MessageBoxStageHintFollower::AddFollower(int followerID) {
    if (StageHintFollowerView* cell = AddCell(followerID)) {
        cell->RecordFollower = Follower::GetFromID(followerID);
        cell->RecordUserFollower = UserFollower::GetFromFollowerId(followerID);
    }
}

void MessageBoxStageHintFollower::AddFollower(std::shared_ptr<const Follower> follower,
                                              std::optional<UserFollower> userFollower) {
    // A null follower still gets a cell, named with id 0; Refresh returns early for it, so it
    // keeps the template's texts.
    if (StageHintFollowerView* cell = AddCell(follower ? follower->id : 0)) {
        cell->RecordFollower = std::move(follower);
        cell->RecordUserFollower = std::move(userFollower);
    }
}

void MessageBoxStageHintFollower::Show() {
    MessageBoxHasCancelButton::Show();
    if (!scrollContent || !groupContent) return;
    engine::RectTransform* content = scrollContent->rectTransform();
    // The cells were added since the last layout, so the column is laid out now for its preferred
    // height to be current.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    auto* column = scrollContent->GetComponent<engine::VerticalLayoutGroup>();
    const float margins = column ? static_cast<float>(column->padding.top + column->padding.bottom) : 0;
    // The cells' own extent along the column, without its margins.
    const float contentHeight =
        std::max(0.0f, engine::LayoutUtility::GetPreferredHeight(content) - (column ? margins : 0));
    // The margins taken off above come back here, so the area is never lower than its padding
    // unless the maximum is. With padding 10 + 10 and the default maximum of 600, a preferred
    // height of 500 gives 480 + 20 = 500, and one of 900 gives 600.
    const float height = std::min(maxContentHeight, contentHeight + margins);
    engine::RectTransform* area = groupContent->rectTransform();
    area->sizeDelta = {area->sizeDelta.x, height};
    if (auto* element = groupContent->GetComponent<engine::LayoutElement>()) element->SetPreferredHeight(height);
    // Last, because the window's layout depends on the height just set.
    if (windowContent) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(windowContent->rectTransform());
}

void MessageBoxStageHintFollower::HoldLoadedAssets(std::vector<std::string> uris) {
    loadedAssetURIs.insert(loadedAssetURIs.end(), uris.begin(), uris.end());
}

void MessageBoxStageHintFollower::ReleaseLoadedAssets() {
    // A URI held twice is unloaded twice, once per reference; emptying the list keeps a second
    // dismissal from releasing them again.
    for (const std::string& uri : loadedAssetURIs) Asset::Unload(uri);
    loadedAssetURIs.clear();
}

}  // namespace game
