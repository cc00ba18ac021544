/*
 * Turns pointer enter and exit on an element into calls on the tooltip scene's controller, which
 * is looked up through the stacker at first need and then remembered.
 */
#include "framework/TooltipTrigger.h"

#include "framework/SceneStacker.h"
#include "framework/TooltipSceneController.h"

namespace game {

TooltipSceneController* TooltipTrigger::Controller() {
    // While the kept reference gives null, each call searches again, so a trigger used before the
    // tooltip scene is loaded works later.
    if (TooltipSceneController* kept = tooltipSceneController.Get()) return kept;
    if (SceneStacker* stacker = SceneStacker::Instance())
        tooltipSceneController = stacker->FindSceneController<TooltipSceneController>();
    return tooltipSceneController.Get();
}

void TooltipTrigger::ShowToolTip() {
    if (TooltipSceneController* controller = Controller())
        controller->Show(tooltipPosition, title, message, iconSprite);
}

void TooltipTrigger::HideToolTip() {
    if (TooltipSceneController* controller = Controller()) controller->Hide();
}

void TooltipTrigger::OnPointerEnter(engine::PointerEventData&) { ShowToolTip(); }

void TooltipTrigger::OnPointerExit(engine::PointerEventData&) { HideToolTip(); }

void TooltipTrigger::OnDestroy() {
    // Uses the kept reference alone, so a trigger that never needed the tooltip starts no search
    // while being destroyed.
    if (TooltipSceneController* controller = tooltipSceneController.Get()) controller->Hide();
}

}  // namespace game
