/*
 * Shows one reward over the screen and reports the OK tap through the callback given to SetReward.
 * The panel object is switched on at the end of SetReward and off in OnOk, so it can serve one
 * receipt after another.
 */
#include "screens/presentchance/PresentChanceResult.h"

#include <string>
#include <utility>

#include "data/ContentHelper.h"
#include "engine/GameObject.h"

namespace game {

void PresentChanceResult::Awake() {
    // The handler holds a reference that it tests on each tap, not a bare pointer.
    engine::Ref<PresentChanceResult> self(this);
    if (okBtn) okBtn->onClick += [self] {
        if (self) self->OnOk();
    };
}

void PresentChanceResult::SetReward(const RewardContent& reward, std::function<void()> onOk) {
    OnOkCalback = std::move(onOk);
    if (rewardCountLbl) rewardCountLbl->SetText("×" + std::to_string(reward.quantity));
    // Hidden until a sprite is there, so the previous present's icon does not show beside the new
    // name.
    if (rewardImg) rewardImg->gameObject()->SetActive(false);
    if (itemNameLbl)
        itemNameLbl->SetText(ContentHelper::GetContentTypeData(reward.content_type, reward.content_id).ContentName.value_or(""));
    // Shared by both ways to an icon: called directly with a sprite kept on the panel, or later
    // with one that was requested. A null sprite leaves the image hidden.
    auto show = [image = rewardImg](std::shared_ptr<engine::Sprite> sprite) {
        if (!image || !sprite) return;
        image->sprite = std::move(sprite);
        image->gameObject()->SetActive(true);
    };
    switch (reward.content_type) {
        case ContentType::Follower:
        case ContentType::Item:
        case ContentType::Facility: ContentHelper::SetContentResourceData(reward.content_type, reward.content_id, show); break;
        case ContentType::Experience: show(experienceSprite); break;
        case ContentType::FreeGem:
        case ContentType::PayGem: show(gemSprite); break;
    }
    gameObject()->SetActive(true);
}

void PresentChanceResult::OnOk() {
    // Hidden before the callback runs, so the screen takes over with the panel already off.
    gameObject()->SetActive(false);
    if (OnOkCalback) OnOkCalback();
}

}  // namespace game
