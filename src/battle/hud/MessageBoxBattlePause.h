#pragma once
#include <functional>

#include "battle/hud/DispatchButtonUIStyle.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "ui/MessageBoxHasCancelButton.h"

namespace game {

// The pause box over a frozen battle: the music (BGM) and effect (SE) volume sliders, the switch
// between the two dispatch-button styles, help, retire and its own close button. The HUD fills the
// callbacks after creating it; each starts as a handler that does nothing.
//
// Every frame while shown, both sliders take touches exactly when the web view shows no dialog of
// its own and this box is the forefront box: a help page or a confirmation over it freezes them.
class MessageBoxBattlePause : public MessageBoxHasCancelButton {
    ENGINE_COMPONENT(MessageBoxBattlePause)

    // Set in the template.
    engine::Ref<engine::Slider> bgmVolumeSlider;
    engine::Ref<engine::Slider> seVolumeSlider;
    engine::Ref<engine::Button> dispatchUIStyleChangeButton;
    engine::Ref<engine::Button> showHelpButton;
    engine::Ref<engine::Button> retireButton;
    engine::Ref<engine::GameObject> dispatchUIStyleRoot;
    engine::Ref<engine::GameObject> singleRowDispatchButtonUIStyleObject;
    engine::Ref<engine::GameObject> twoRowsDispatchButtonUIStyleObject;

    std::function<void(float)> BgmVolumeValueChangedCallback = [](float) {};
    std::function<void(float)> SeVolumeValueChangedCallback = [](float) {};
    std::function<bool()> CanChangeDispatchUIStyleCallback = [] { return true; };
    std::function<void(DispatchButtonUIStyle)> DispatchUIStyleValueChangedCallback = [](DispatchButtonUIStyle) {};
    std::function<void()> ShowHelpButtonClickCallback = [] {};
    std::function<void()> RetireButtonClickCallback = [] {};

    void Created() override;
    void HideDispatchUIStyle();

    DispatchButtonUIStyle GetDispatchButtonUIStyle() const { return dispatchButtonUIStyle; }
    // Refreshes the indicators.
    void SetDispatchButtonUIStyle(DispatchButtonUIStyle style);
    float BgmVolume() const;
    void SetBgmVolume(float value);
    float SeVolume() const;
    void SetSeVolume(float value);

protected:
    void Update() override;

private:
    void ToggleDispatchUIStyle();
    void RefreshDispatchUIStyle();

    DispatchButtonUIStyle dispatchButtonUIStyle = DispatchButtonUIStyle::SingleRow;
};

}  // namespace game
