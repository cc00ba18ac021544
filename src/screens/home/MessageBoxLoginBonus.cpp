/*
 * Fills the login bonus boxes: a calendar whose day cells are cloned from a template, and a
 * one-off box that gets its cancel button at creation. The calendar's SetData requests the
 * background, then AddIcon clones and fills one cell per entry, and each cell picks its icon by
 * content type. Most pictures come through the LoadSprite service and its callback, so a callback
 * tests its engine::Ref before touching anything. Until a picture arrives the template's own stays
 * in view.
 */
#include "screens/home/MessageBoxLoginBonus.h"

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "assets/CharacterAssetURI.h"
#include "assets/SpriteAtlasResource.h"
#include "data/MasterCharacters.h"
#include "data/UserDataServices.h"
#include "engine/Selectable.h"
#include "engine/SpriteAtlas.h"
#include "engine/TextFormat.h"

namespace game {

namespace {

void LoadSprite(const std::string& uri, std::function<void(std::shared_ptr<engine::Sprite>)> callback) {
    // With no loader installed the callback is not run, and the image keeps the sprite it had.
    if (const auto& load = UserDataServices::Installed().LoadSprite) load(uri, std::move(callback));
}

}  // namespace

// ---- MessageBoxContentMultipleLoginBonus

void MessageBoxContentMultipleLoginBonus::ApplyIcon(std::shared_ptr<engine::Sprite> sprite, engine::Vector2 size) {
    // A null sprite changes neither picture nor size, so a failed load leaves the template's icon
    // in its own proportions.
    if (!iconImage || !sprite) return;
    iconImage->sprite = std::move(sprite);
    iconImage->rectTransform()->sizeDelta = size;
}

void MessageBoxContentMultipleLoginBonus::SetData(const MessageBoxMultipleLoginBonusData::IconData& data) {
    // Today's cell hides its check mark even when IsReceived is true; the other days show it by
    // that flag. Both branches set all three parts because the cell is a clone and would otherwise
    // keep the template's state.
    if (data.IsTodayBonus) {
        if (background) background->color = seletedColor;
        if (checkIcon) checkIcon->SetActive(false);
        if (animation) animation->SetEnabled(true);
    } else {
        if (background) background->color = engine::Color::white();
        if (checkIcon) checkIcon->SetActive(data.IsReceived);
        if (animation) animation->SetEnabled(false);
    }
    // A Number of 3 reads "x3".
    if (iconNumberTxt) iconNumberTxt->SetText(engine::Format("x{0}", data.Number));

    // The callbacks hold this Ref instead of a bare this, since the cell may be destroyed before
    // its sprite arrives.
    engine::Ref<MessageBoxContentMultipleLoginBonus> self(this);
    switch (data.ContentType) {
        case ContentType::Follower: {
            std::shared_ptr<const Follower> follower = Follower::GetFromID(data.ContentId);
            // An id with no follower leaves the template's icon, as an unknown item id does below.
            if (!follower) break;
            LoadSprite(CharacterAssetURI::GetThumbnailURI(follower->spine_path), [self](std::shared_ptr<engine::Sprite> s) {
                if (self) self->ApplyIcon(std::move(s), FollowerIconSize);
            });
            break;
        }
        case ContentType::Item: {
            std::shared_ptr<const Item> item = Item::GetFromID(data.ContentId);
            if (!item) break;
            LoadSprite(AssetURI::Items::item_Arg0_item_Arg1(item->item_resource_id, item->item_resource_id),
                       [self](std::shared_ptr<engine::Sprite> s) {
                           if (self) self->ApplyIcon(std::move(s), IconSize);
                       });
            break;
        }
        case ContentType::Experience:
        case ContentType::FreeGem: {
            // These icons come from the shared atlas by a synchronous load, so they are in place
            // when SetData returns, with no callback needed.
            auto* atlas = Asset::LoadSync<SpriteAtlasResource>(CommonAtlasPath);
            const char* name = data.ContentType == ContentType::Experience ? ExperienceSpriteName : FreeGemSpriteName;
            if (atlas && atlas->GetAtlas()) ApplyIcon(atlas->GetAtlas()->GetSprite(name), IconSize);
            break;
        }
        case ContentType::PayGem:
        case ContentType::Facility:
            // The template's icon stays.
            break;
    }
}

// ---- MessageBoxMultipleLoginBonus

void MessageBoxMultipleLoginBonus::SetData(const MessageBoxMultipleLoginBonusData& data) {
    engine::Ref<engine::Image> image = background;
    LoadSprite(AssetURI::LoginBonus::LoginBonus_Arg0_LoginBonus_Arg1(data.BackgroundId, data.BackgroundId),
               [image](std::shared_ptr<engine::Sprite> sprite) {
                   if (image && sprite) image->sprite = std::move(sprite);
               });
    // Counts the received days for the completion mark: a looping bonus of 7 entries shows it at 7
    // received and not at 6, and a bonus that does not loop never shows it.
    size_t received = 0;
    for (const auto& icon : data.IconDataList) {
        AddIcon(icon);
        if (icon.IsReceived) ++received;
    }
    // The clones were activated one by one in AddIcon, so hiding the template leaves them visible.
    if (contentTemplate) contentTemplate->gameObject()->SetActive(false);
    if (completeObject) completeObject->SetActive(data.IsLoop && received == data.IconDataList.size());
}

void MessageBoxMultipleLoginBonus::AddIcon(const MessageBoxMultipleLoginBonusData::IconData& data) {
    if (!contentTemplate) return;
    // The clone goes under the template's parent, which is where Cells looks for it.
    auto* cell = engine::Instantiate(contentTemplate.Get(), contentTemplate->gameObject()->transform()->parent());
    cell->gameObject()->SetActive(true);
    cell->SetData(data);
}

std::vector<MessageBoxContentMultipleLoginBonus*> MessageBoxMultipleLoginBonus::Cells() const {
    std::vector<MessageBoxContentMultipleLoginBonus*> cells;
    if (!contentTemplate) return cells;
    for (const auto& child : contentTemplate->gameObject()->transform()->parent()->gameObject()->Children()) {
        // The cells are read from the hierarchy, not from a stored list, so the template and
        // children already marked destroyed have to be left out.
        if (child.get() == contentTemplate->gameObject() || child->IsDestroyed()) continue;
        if (auto* cell = child->GetComponent<MessageBoxContentMultipleLoginBonus>()) cells.push_back(cell);
    }
    return cells;
}

// ---- MessageBoxSingleLoginBonus

void MessageBoxSingleLoginBonus::Created() {
    MessageBox::Created();
    if (!cancelButtonBuilder) return;
    // Build has to run first: Built is asked for its result right after, and without a builder no
    // cancel button is set here.
    cancelButtonBuilder->Build();
    // The built button is the blueprint's root (the box is not shown yet, so nothing under it is active).
    if (UIBlueprint* built = cancelButtonBuilder->Built())
        if (auto* button = built->gameObject()->GetComponent<engine::Button>()) SetCancelButton(button);
}

}  // namespace game
