/*
 * Ties the option controls to the audio player and the stored preferences. Show attaches the
 * listeners once and then loads the current values into the controls; moving a slider changes the
 * volume of its tag immediately, while Dismiss stores both volumes. The stamina toggle is stored
 * on each change and starts or releases the notification.
 */
#include "screens/home/MessageBoxOption.h"

#include "data/Prefs.h"
#include "engine/Engine.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "screens/home/LocalNotificationController.h"

namespace game {

void MessageBoxOption::Show() {
    MessageBoxHasCancelButton::Show();
    AddEvent();
    DispUpdate();
}

void MessageBoxOption::Dismiss() {
    // The volumes are read from the player, not the sliders; without a player the stored ones stay
    // untouched.
    if (AudioPlayer* audio = AudioPlayer::Instance()) {
        Prefs::Set(PrefsKeys::BgmVolume, audio->GetTagVolume("BGM"));
        Prefs::Set(PrefsKeys::SeVolume, audio->GetTagVolume("SE"));
    }
    MessageBoxHasCancelButton::Dismiss();
}

void MessageBoxOption::AddEvent() {
    // Show may run again on the same box, and a second Add would make each change call its handler
    // twice.
    if (eventsAdded) return;
    eventsAdded = true;
    if (bgmSlider) bgmSlider->onValueChanged.Add([this](float v) { OnBGMSliderChange(v); });
    if (seSlider) seSlider->onValueChanged.Add([this](float v) { OnSESliderChange(v); });
    if (staminaNotificationToggle)
        staminaNotificationToggle->onValueChanged.Add([this](bool on) { OnStaminaToggleChange(on); });
}

void MessageBoxOption::DispUpdate() {
    // Raised before SetValue below, whose change notice reaches OnSESliderChange and would
    // otherwise play the sample effect as the box opens.
    isInitializeSeValueChanged = true;
    if (AudioPlayer* audio = AudioPlayer::Instance()) {
        if (bgmSlider) bgmSlider->SetValue(audio->GetTagVolume("BGM"));
        if (seSlider) seSlider->SetValue(audio->GetTagVolume("SE"));
    }
    // Showing the stored option is no change of it.
    if (staminaNotificationToggle)
        staminaNotificationToggle->SetIsOnWithoutNotify(Prefs::Get(PrefsKeys::IsStaminaFullPushSetting));
}

void MessageBoxOption::OnBGMSliderChange(float value) {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->SetTagVolume("BGM", value);
}

void MessageBoxOption::OnSESliderChange(float value) {
    AudioPlayer* audio = AudioPlayer::Instance();
    if (audio) audio->SetTagVolume("SE", value);
    // The volume is already applied above; only the sample is skipped for this first notice.
    if (isInitializeSeValueChanged) {
        isInitializeSeValueChanged = false;
        return;
    }
    const float now = engine::Time::realtimeSinceStartup();
    // Keeps a dragged slider from firing a burst of samples: after one at 10.0 s, a change at 10.6
    // s is silent and one at 11.0 s plays.
    if (now - lastSePlayTime < SEPLAY_INTERVAL_LIMIT_TIME) return;
    lastSePlayTime = now;
    if (audio) audio->Play(AudioRequestNames::SE(SampleSE));
}

void MessageBoxOption::OnStaminaToggleChange(bool isOn) {
    Prefs::Set(PrefsKeys::IsStaminaFullPushSetting, isOn);
    if (isOn)
        LocalNotificationController::UpdateStaminaPush();
    else
        LocalNotificationController::ReleaseStaminaPush();
}

}  // namespace game
