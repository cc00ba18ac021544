#include "battle/hud/FactoryUpgradeButtonController.h"

#include <memory>

#include "battle/engine/Barrack.h"
#include "engine/Rendering.h"
#include "ui/TextLabelExtensions.h"

namespace game {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

void FactoryUpgradeButtonController::Initialize() {
    button = gameObject()->GetComponent<engine::Button>();
    if (button) button->onClick.Add([this] { OnClick.Invoke(this); });
    SetShown(blinkingObject, false);
    SetShown(maxLevelView, false);
}

void FactoryUpgradeButtonController::SetProgress(float value) {
    if (!buttonImage) return;
    if (!buttonImageMaterialHasDuplicated) {
        // A copy of its own, so that lighting this button changes no other user of the material.
        buttonImage->material = buttonImage->material ? std::make_shared<engine::Material>(*buttonImage->material)
                                                      : std::make_shared<engine::Material>(nullptr);
        buttonImageMaterialHasDuplicated = true;
    }
    buttonImage->material->SetFloat(ProgressProperty, value);
}

float FactoryUpgradeButtonController::Progress() const {
    return buttonImage && buttonImage->material ? buttonImage->material->GetFloat(ProgressProperty) : 0.0f;
}

void FactoryUpgradeButtonController::Refresh(const BarrackUpgradeOrder* order, bool clickable) {
    if (!order) return;
    int level = order->SettingsIndex() + 1;
    if (levelText && level != lastLevel) {
        TextLabelExtensions::SetInt(levelText.Get(), level);
        lastLevel = level;
    }
    if (order->Enabled()) {
        int cost = order->CostInt();
        if (costText && cost != lastCost) {
            TextLabelExtensions::SetInt(costText.Get(), cost);
            lastCost = cost;
        }
        SetShown(costView, true);
        SetShown(maxLevelView, false);
        SetProgress(clickable ? 1.0f : 0.0f);
        engine::Color color = clickable ? levelTextActiveGradient : levelTextInactiveGradient;
        if (levelTitleText) levelTitleText->color = color;
        if (levelText) levelText->color = color;
    } else {
        SetProgress(0.0f);
        SetShown(costView, false);
        SetShown(maxLevelView, true);
    }
    SetShown(blinkingObject, clickable);
}

}  // namespace game
