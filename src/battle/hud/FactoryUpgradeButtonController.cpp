/*
 * Draws the state of a factory upgrade order onto the button and passes taps on. Initialize comes
 * first, then Refresh is called with the current order and whether it can be executed. The last
 * level and cost drawn are remembered, so the texts are written only when a number changes.
 */
#include "battle/hud/FactoryUpgradeButtonController.h"

#include <memory>

#include "battle/engine/Barrack.h"
#include "battle/hud/HudParts.h"
#include "engine/Rendering.h"
#include "ui/TextLabelExtensions.h"

namespace game {

using hud::SetShown;

void FactoryUpgradeButtonController::Initialize() {
    button = gameObject()->GetComponent<engine::Button>();
    // Each call adds another handler, so a second Initialize would make one tap raise OnClick
    // twice.
    if (button) button->onClick.Add([this] { OnClick.Invoke(this); });
    SetShown(blinkingObject, false);
    SetShown(maxLevelView, false);
}

void FactoryUpgradeButtonController::SetProgress(float value) {
    hud::SetOwnMaterialFloat(buttonImage, buttonImageMaterialHasDuplicated, ProgressProperty, value);
}

float FactoryUpgradeButtonController::Progress() const { return hud::MaterialFloat(buttonImage, ProgressProperty); }

void FactoryUpgradeButtonController::Refresh(const BarrackUpgradeOrder* order, bool clickable) {
    if (!order) return;
    // The settings index counts from 0 and the shown level from 1: index 0 reads as level 1.
    // lastLevel starts at -1, so the first level is written.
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
