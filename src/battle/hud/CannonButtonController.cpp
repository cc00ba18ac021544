/*
 * Turns a cannon's cooldown into the button's look and passes clicks on through OnClick with the
 * controller itself as argument. Until the first Refresh the button shows an empty charge and the
 * waiting label.
 */
#include "battle/hud/CannonButtonController.h"

#include <memory>

#include "battle/hud/HudParts.h"
#include "battle/rules/Cannon.h"
#include "engine/Rendering.h"

namespace game {

using hud::SetShown;

bool CannonButtonController::IsReady(const Cannon* cannon) {
    // With 3 of 4 seconds elapsed the ratio is 0.75 and the cannon waits; at 4 of 4 it is ready
    // unless it is still firing.
    return cannon && !cannon->IsFiring() && cannon->CooldownElapsedSeconds() / cannon->CooldownSeconds() >= 1.0f;
}

void CannonButtonController::Initialize() {
    button = gameObject()->GetComponent<engine::Button>();
    if (button) button->onClick.Add([this] { OnClick.Invoke(this); });
    SetProgress(0);
    SetShown(readyLabelObject, false);
    SetShown(waitingLabelObject, true);
    SetShown(blinkingObject, false);
}

void CannonButtonController::SetProgress(float value) {
    hud::SetOwnMaterialFloat(buttonImage, buttonImageMaterialHasDuplicated, ProgressProperty, value);
}

float CannonButtonController::Progress() const { return hud::MaterialFloat(buttonImage, ProgressProperty); }

void CannonButtonController::Refresh(const Cannon* cannon) {
    // Without a cannon the last look stays.
    if (!cannon) return;
    SetProgress(cannon->CooldownElapsedSeconds() / cannon->CooldownSeconds());
    bool ready = IsReady(cannon);
    SetShown(readyLabelObject, ready);
    SetShown(waitingLabelObject, !ready);
    SetShown(blinkingObject, ready);
}

}  // namespace game
