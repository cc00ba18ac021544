#include "battle/hud/CannonButtonController.h"

#include <memory>

#include "battle/rules/Cannon.h"
#include "engine/Rendering.h"

namespace game {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

bool CannonButtonController::IsReady(const Cannon* cannon) {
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
    if (!buttonImage) return;
    if (!buttonImageMaterialHasDuplicated) {
        buttonImage->material = buttonImage->material ? std::make_shared<engine::Material>(*buttonImage->material)
                                                      : std::make_shared<engine::Material>(nullptr);
        buttonImageMaterialHasDuplicated = true;
    }
    buttonImage->material->SetFloat(ProgressProperty, value);
}

float CannonButtonController::Progress() const {
    return buttonImage && buttonImage->material ? buttonImage->material->GetFloat(ProgressProperty) : 0.0f;
}

void CannonButtonController::Refresh(const Cannon* cannon) {
    if (!cannon) return;
    SetProgress(cannon->CooldownElapsedSeconds() / cannon->CooldownSeconds());
    bool ready = IsReady(cannon);
    SetShown(readyLabelObject, ready);
    SetShown(waitingLabelObject, !ready);
    SetShown(blinkingObject, ready);
}

}  // namespace game
