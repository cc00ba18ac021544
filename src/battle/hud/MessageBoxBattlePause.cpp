/*
 * Connects the pause box's controls to callbacks that its owner can replace, and keeps the two
 * style indicators in step with the chosen style. A tap on the style button goes through a
 * permission check, the stored style, the indicators and then the callback. The sliders are locked
 * or released anew in each Update.
 */
#include "battle/hud/MessageBoxBattlePause.h"

#include "battle/hud/BattleHudServices.h"
#include "ui/MessageBoxManager.h"

namespace game {

void MessageBoxBattlePause::Created() {
    MessageBoxHasCancelButton::Created();
    // The handlers capture this and look the callback up when they run, so a callback assigned
    // after Created still takes effect.
    if (bgmVolumeSlider) bgmVolumeSlider->onValueChanged.Add([this](float v) { BgmVolumeValueChangedCallback(v); });
    if (seVolumeSlider) seVolumeSlider->onValueChanged.Add([this](float v) { SeVolumeValueChangedCallback(v); });
    if (dispatchUIStyleChangeButton) dispatchUIStyleChangeButton->onClick.Add([this] { ToggleDispatchUIStyle(); });
    if (showHelpButton) showHelpButton->onClick.Add([this] { ShowHelpButtonClickCallback(); });
    if (retireButton) retireButton->onClick.Add([this] { RetireButtonClickCallback(); });
    RefreshDispatchUIStyle();
}

void MessageBoxBattlePause::HideDispatchUIStyle() {
    if (dispatchUIStyleRoot) dispatchUIStyleRoot->SetActive(false);
}

// Does not raise DispatchUIStyleValueChangedCallback, so the owner can load a stored style without
// being told of a change.
void MessageBoxBattlePause::SetDispatchButtonUIStyle(DispatchButtonUIStyle style) {
    dispatchButtonUIStyle = style;
    RefreshDispatchUIStyle();
}

void MessageBoxBattlePause::RefreshDispatchUIStyle() {
    if (singleRowDispatchButtonUIStyleObject)
        singleRowDispatchButtonUIStyleObject->SetActive(dispatchButtonUIStyle == DispatchButtonUIStyle::SingleRow);
    if (twoRowsDispatchButtonUIStyleObject)
        twoRowsDispatchButtonUIStyleObject->SetActive(dispatchButtonUIStyle == DispatchButtonUIStyle::TwoRows);
}

void MessageBoxBattlePause::ToggleDispatchUIStyle() {
    if (!CanChangeDispatchUIStyleCallback()) return;
    if (dispatchButtonUIStyle == DispatchButtonUIStyle::SingleRow) dispatchButtonUIStyle = DispatchButtonUIStyle::TwoRows;
    else if (dispatchButtonUIStyle == DispatchButtonUIStyle::TwoRows) dispatchButtonUIStyle = DispatchButtonUIStyle::SingleRow;
    RefreshDispatchUIStyle();
    // Called last, so a handler that reads GetDispatchButtonUIStyle already gets the new style.
    DispatchUIStyleValueChangedCallback(dispatchButtonUIStyle);
}

float MessageBoxBattlePause::BgmVolume() const { return bgmVolumeSlider ? bgmVolumeSlider->value() : 0.0f; }
void MessageBoxBattlePause::SetBgmVolume(float value) {
    if (bgmVolumeSlider) bgmVolumeSlider->SetValue(value);
}
float MessageBoxBattlePause::SeVolume() const { return seVolumeSlider ? seVolumeSlider->value() : 0.0f; }
void MessageBoxBattlePause::SetSeVolume(float value) {
    if (seVolumeSlider) seVolumeSlider->SetValue(value);
}

void MessageBoxBattlePause::Update() {
    const auto& webViewShown = BattleHudServices::Installed().IsWebViewDialogShown;
    // The function may be unset, and calling an empty std::function throws, hence the test before
    // the call; unset counts as no dialog.
    bool webViewDialog = webViewShown && webViewShown();
    MessageBoxManager* manager = MessageBoxManager::Instance();
    // The last index is the forefront box: with three active boxes, index 2 must be this one. The
    // count test keeps the index from becoming -1.
    bool forefront = manager && manager->ActiveMessageBoxCount() > 0 &&
                     manager->GetMessageBoxAtIndex(manager->ActiveMessageBoxCount() - 1) == this;
    bool interactable = !webViewDialog && forefront;
    if (bgmVolumeSlider) bgmVolumeSlider->SetInteractable(interactable);
    if (seVolumeSlider) seVolumeSlider->SetInteractable(interactable);
}

}  // namespace game
