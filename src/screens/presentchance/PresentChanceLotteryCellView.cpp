/*
 * Fills one recycled row from a reward: the icon's sprite arrives through a callback, while the
 * pictograph and the count are set at once.
 */
#include "screens/presentchance/PresentChanceLotteryCellView.h"

#include <memory>
#include <string>

#include "data/ContentHelper.h"
#include "engine/GameObject.h"
#include "engine/TextFormat.h"
#include "ui/TextPictograph.h"

namespace game {

void PresentChanceLotteryCellView::SetData(const RewardContent& reward) {
    // The row may still show an earlier present, so both icons are hidden before the new one is
    // chosen.
    if (itemIconImg) itemIconImg->gameObject()->SetActive(false);
    if (itemIconPictograph) itemIconPictograph->gameObject()->SetActive(false);
    std::string pictograph;
    switch (reward.content_type) {
        case ContentType::Follower:
        case ContentType::Item:
        case ContentType::Facility: {
            // The callback holds the image and not the cell, and tests it again when the sprite
            // arrives. Until then, or when no sprite comes, the icon stays hidden.
            engine::Ref<engine::Image> icon = itemIconImg;
            ContentHelper::SetContentResourceData(reward.content_type, reward.content_id,
                                                  [icon](std::shared_ptr<engine::Sprite> sprite) {
                                                      if (!icon || !sprite) return;
                                                      icon->sprite = sprite;
                                                      icon->gameObject()->SetActive(true);
                                                  });
            break;
        }
        case ContentType::Experience: pictograph = TextPictographExtensions::ToPictographTag(TextPictograph::Exp); break;
        case ContentType::FreeGem:
        case ContentType::PayGem: pictograph = TextPictographExtensions::ToPictographTag(TextPictograph::Gem); break;
        // Other types leave the pictograph text empty, which keeps the label hidden below.
        default: break;
    }
    if (itemIconPictograph) {
        itemIconPictograph->SetText(pictograph);
        // Sprite types also arrive here with an empty text, so the two icons, which share one
        // place, do not show together.
        itemIconPictograph->gameObject()->SetActive(!pictograph.empty());
    }
    if (itemCountLbl) itemCountLbl->SetText(engine::Format("×{0}", reward.quantity));
}

}  // namespace game
