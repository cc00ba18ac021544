/*
 * Fills one day of the login bonus calendar. SetData sets colour, mark, animation and count at
 * once, then chooses the icon by the kind of reward. Follower and item pictures are requested
 * through the LoadSprite hook and arrive at ApplyIcon in a callback; experience and free gems take
 * theirs straight from the common atlas.
 */
#include "screens/home/MessageBoxContentMultipleLoginBonus.h"

#include <functional>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/CharacterAssetURI.h"
#include "assets/SpriteAtlasResource.h"
#include "data/MasterCharacters.h"
#include "data/UserDataServices.h"
#include "engine/SpriteAtlas.h"
#include "engine/TextFormat.h"
#include "engine/Transform.h"

namespace game {

namespace {

void LoadSprite(const std::string& uri, std::function<void(std::shared_ptr<engine::Sprite>)> callback) {
    // Without an installed hook the callback is dropped and the icon stays as it was.
    if (const auto& load = UserDataServices::Installed().LoadSprite) load(uri, std::move(callback));
}

}  // namespace

void MessageBoxContentMultipleLoginBonus::ApplyIcon(std::shared_ptr<engine::Sprite> sprite, engine::Vector2 size) {
    // A missing sprite changes neither picture nor size, so a failed load leaves the icon as it
    // was.
    if (!iconImage || !sprite) return;
    iconImage->sprite = std::move(sprite);
    iconImage->rectTransform()->sizeDelta = size;
}

void MessageBoxContentMultipleLoginBonus::SetData(const MessageBoxMultipleLoginBonusData::IconData& data) {
    // Today's day is tested first and hides the check mark even when IsReceived is set. Both
    // branches set all three parts, so a cell can be filled again with another day.
    if (data.IsTodayBonus) {
        if (background) background->color = seletedColor;
        if (checkIcon) checkIcon->SetActive(false);
        if (animation) animation->SetEnabled(true);
    } else {
        if (background) background->color = engine::Color::white();
        if (checkIcon) checkIcon->SetActive(data.IsReceived);
        if (animation) animation->SetEnabled(false);
    }
    // A Number of 5 shows as "x5".
    if (iconNumberTxt) iconNumberTxt->SetText(engine::Format("x{0}", data.Number));

    // The load may finish after this cell is gone, so the callbacks hold a Ref and test it before
    // use.
    engine::Ref<MessageBoxContentMultipleLoginBonus> self(this);
    switch (data.ContentType) {
        case ContentType::Follower: {
            std::shared_ptr<const Follower> follower = Follower::GetFromID(data.ContentId);
            if (!follower) break;
            LoadSprite(CharacterAssetURI::GetThumbnailURI(follower->spine_path), [self](std::shared_ptr<engine::Sprite> s) {
                if (self) self->ApplyIcon(std::move(s), FollowerIconSize);
            });
            break;
        }
        case ContentType::Item: {
            std::shared_ptr<const Item> item = Item::GetFromID(data.ContentId);
            if (!item) break;
            // Both parts of the path take the item's resource id, not the ContentId of the reward.
            LoadSprite(AssetURI::Items::item_Arg0_item_Arg1(item->item_resource_id, item->item_resource_id),
                       [self](std::shared_ptr<engine::Sprite> s) {
                           if (self) self->ApplyIcon(std::move(s), IconSize);
                       });
            break;
        }
        case ContentType::Experience:
        case ContentType::FreeGem: {
            auto* atlas = Asset::LoadSync<SpriteAtlasResource>(CommonAtlasPath);
            const char* name = data.ContentType == ContentType::Experience ? ExperienceSpriteName : FreeGemSpriteName;
            // GetSprite's result needs no test here, since ApplyIcon ignores a null one.
            if (atlas && atlas->GetAtlas()) ApplyIcon(atlas->GetAtlas()->GetSprite(name), IconSize);
            break;
        }
        case ContentType::PayGem:
        case ContentType::Facility:
            // The template's icon stays.
            break;
    }
}

}  // namespace game
