#pragma once
#include <memory>
#include <string>

#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "framework/ComponentBase.h"
#include "framework/Tooltip.h"

namespace game {

class TooltipSceneController;

// Shows the tooltip scene's tooltip with its values while a finger is held on its element (an object
// with a graphic that takes touches): shown when the finger goes down on it, hidden when the finger is
// lifted or slides off, and when the trigger is destroyed while it has used the tooltip.
class TooltipTrigger : public ComponentBase, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
    ENGINE_COMPONENT(TooltipTrigger)

    game::TooltipPosition tooltipPosition = game::TooltipPosition::Center;
    std::string title;
    std::string message;
    std::shared_ptr<engine::Sprite> iconSprite;
    // The tooltip scene's controller, found on first use and kept.
    engine::Ref<TooltipSceneController> tooltipSceneController;

    game::TooltipPosition TooltipPosition() const { return tooltipPosition; }
    void SetTooltipPosition(game::TooltipPosition value) { tooltipPosition = value; }
    const std::string& Title() const { return title; }
    void SetTitle(std::string value) { title = std::move(value); }
    const std::string& Message() const { return message; }
    void SetMessage(std::string value) { message = std::move(value); }
    const std::shared_ptr<engine::Sprite>& IconSprite() const { return iconSprite; }
    void SetIconSprite(std::shared_ptr<engine::Sprite> value) { iconSprite = std::move(value); }

    void ShowToolTip();
    void HideToolTip();

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

protected:
    void OnDestroy() override;

private:
    TooltipSceneController* Controller();
};

}  // namespace game
