#pragma once
// The panel that shows the present just received: its icon, name and count, and the OK button that
// hides the panel and hands back to the screen.
#include <functional>
#include <memory>

#include "data/MasterCharacters.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Sprite.h"
#include "framework/ComponentBase.h"

namespace game {

class PresentChanceResult : public ComponentBase {
    ENGINE_COMPONENT(PresentChanceResult)

public:
    PresentChanceResult() = default;
    PresentChanceResult(const PresentChanceResult& other)
        : ComponentBase(other), rewardImg(other.rewardImg), rewardCountLbl(other.rewardCountLbl), okBtn(other.okBtn),
          gemSprite(other.gemSprite), experienceSprite(other.experienceSprite), itemNameLbl(other.itemNameLbl) {}

    engine::Ref<engine::Image> rewardImg;
    engine::Ref<engine::Text> rewardCountLbl;
    engine::Ref<engine::Button> okBtn;
    std::shared_ptr<engine::Sprite> gemSprite;
    std::shared_ptr<engine::Sprite> experienceSprite;
    engine::Ref<engine::Text> itemNameLbl;
    std::function<void()> OnOkCalback = [] {};

    void Awake() override;
    // Fills the panel with the reward and shows it; onOk runs when its OK button is tapped.
    void SetReward(const RewardContent& reward, std::function<void()> onOk);
    void OnOk();
};

}  // namespace game
