#pragma once
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/Task.h"
#include "engine/Transform.h"
#include "framework/SceneController.h"
#include "framework/Tooltip.h"

namespace game {

// The controller of the overlay scene "Tooltip", pushed once after the title. One tooltip serves every
// trigger: showing it again refills it and moves it to the anchor of the new position.
class TooltipSceneController : public SceneController {
    ENGINE_COMPONENT(TooltipSceneController)

    static constexpr const char* SceneName = "Tooltip";

    // Set in the scene.
    engine::Ref<Tooltip> tooltip;
    engine::Ref<engine::Transform> centerAnchor;
    engine::Ref<engine::Transform> topLeftAnchor;
    engine::Ref<engine::Transform> topCenterAnchor;
    engine::Ref<engine::Transform> topRightAnchor;
    engine::Ref<engine::Transform> centerLeftAnchor;
    engine::Ref<engine::Transform> centerRightAnchor;
    engine::Ref<engine::Transform> bottomLeftAnchor;
    engine::Ref<engine::Transform> bottomCenterAnchor;
    engine::Ref<engine::Transform> bottomRightAnchor;

    bool SceneDidLoadEnabled() const override { return true; }
    // Hides the tooltip and empties it; ends within the frame, without the base step.
    engine::Task<> SceneDidLoad() override;

    // Fills the tooltip and shows it at the anchor of the position. A position outside the nine
    // values still sets the texts but moves and shows nothing.
    void Show(TooltipPosition tooltipPosition, const std::string& title, const std::string& message,
              std::shared_ptr<engine::Sprite> iconSprite);
    void Hide();

    // The anchor of a position; null outside the nine values.
    engine::Transform* AnchorOf(TooltipPosition position) const;
};

}  // namespace game
