#pragma once
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "ui/MessageBoxHasCancelButton.h"

namespace game {

// The options: the music and effect volumes and the stamina-full notification. The volumes change at
// once and are stored when the box closes.
class MessageBoxOption : public MessageBoxHasCancelButton {
    ENGINE_COMPONENT(MessageBoxOption)

    static constexpr float SEPLAY_INTERVAL_LIMIT_TIME = 1.0f;
    // The effect played as a sample of a new effect volume.
    static constexpr int SampleSE = 1;

    engine::Ref<engine::Slider> bgmSlider;
    engine::Ref<engine::Slider> seSlider;
    engine::Ref<engine::Toggle> staminaNotificationToggle;
    float lastSePlayTime = 0;
    bool isInitializeSeValueChanged = false;

    void Show() override;
    void Dismiss() override;

private:
    void AddEvent();
    void DispUpdate();
    void OnBGMSliderChange(float value);
    void OnSESliderChange(float value);
    void OnStaminaToggleChange(bool isOn);
    bool eventsAdded = false;
};

}  // namespace game
