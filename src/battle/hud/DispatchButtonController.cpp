/*
 * Ties one button to one barrack order: Initialize stores the settings and hooks the click,
 * Refresh derives the look and the tap state from them, and OnTap carries out the order. SetFront
 * changes the front flag and refreshes at once.
 */
#include "battle/hud/DispatchButtonController.h"

#include <string>

#include "battle/engine/Barrack.h"
#include "battle/rules/BattleSound.h"

namespace game {

void DispatchButtonController::Initialize(Settings value) {
    settings = std::move(value);
    // The handler comes off the button it was added to, which is remembered apart from the
    // template field, so initializing again still gives one OnTap per click.
    if (subscribedButton) subscribedButton->onClick.Remove(tapHandler);
    subscribedButton = button;
    if (button) tapHandler = button->onClick.Add([this] { OnTap(); });
    if (costText && settings.Order) costText->SetText(std::to_string(settings.Order->CostInt()));
    if (thumbnailImage) thumbnailImage->sprite = settings.ThumbnailSprite;
    isFront = true;
    Refresh();
}

void DispatchButtonController::Refresh() {
    BarrackOrder* order = settings.Order;
    // The overlay empties as the cooldown runs: progress 0.25 leaves a fill of 0.75.
    if (waitingIndicationImage && order) waitingIndicationImage->SetFillAmount(1.0f - order->Cooldown().Progress());
    bool executable = settings.IsDispatchConditionMatched && settings.Barrack && settings.Barrack->CanExecuteOrder(order);
    if (button) button->SetInteractable(isFront && executable);
    // The blocker should be on exactly when the order can't be executed, so equal values mean it
    // has to flip.
    if (disableRaycast && disableRaycast->activeSelf() == executable) disableRaycast->SetActive(!executable);
    if (dispatchConditionMismatchView && dispatchConditionMismatchView->activeSelf() == settings.IsDispatchConditionMatched)
        dispatchConditionMismatchView->SetActive(!settings.IsDispatchConditionMatched);
    auto colorOf = [&](const ImageColorSettings& colors) {
        if (isFront) return executable ? colors.NormalColor : colors.DisableColor;
        return executable ? colors.RearNormalColor : colors.RearDisableColor;
    };
    if (baseImage) baseImage->color = colorOf(baseImageColors);
    if (shadowImage) shadowImage->color = colorOf(shadowImageColors);
    if (thumbnailImage) thumbnailImage->color = colorOf(thumbnailImageColors);
}

void DispatchButtonController::SetFront(bool front) {
    isFront = front;
    Refresh();
}

void DispatchButtonController::OnTap() {
    // An unset function counts as consent.
    if (settings.CanDispatchSoldierFunc && !settings.CanDispatchSoldierFunc()) return;
    if (settings.Barrack) settings.Barrack->ExecuteOrder(settings.Order);
    OnDispatch.Invoke();
    BattleSound::PlaySE(DispatchSE);
}

}  // namespace game
