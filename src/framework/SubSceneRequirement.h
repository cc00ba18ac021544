#pragma once
#include "engine/Object.h"
#include "engine/Task.h"
#include "framework/ComponentBase.h"

namespace game {

// Which shared layers a full screen wants while it is shown: the floating back button (stack 3), the
// header (stack 6) and the device-information bar (stack 7). It sits on the controller's object of
// every full screen; each screen's values are set in its scene and never change at run time.
class SubSceneRequirement : public ComponentBase {
    ENGINE_COMPONENT(SubSceneRequirement)

    static constexpr const char* FloatingSceneName = "Floating";
    static constexpr const char* HeaderSceneName = "Header";
    static constexpr const char* DeviceInformationSceneName = "DeviceInformation";
    static constexpr int FloatingStackNumber = 3;
    static constexpr int HeaderStackNumber = 6;
    static constexpr int DeviceInformationStackNumber = 7;

    bool floating = true;
    bool header = true;
    bool deviceInformation = true;

    bool Floating() const { return floating; }
    void SetFloating(bool value) { floating = value; }
    bool Header() const { return header; }
    void SetHeader(bool value) { header = value; }
    bool DeviceInformation() const { return deviceInformation; }
    void SetDeviceInformation(bool value) { deviceInformation = value; }

    // Brings the layers in line with the wishes, floating, header and device bar in that order, each
    // change awaited before the next: a layer that is wanted and on no stack is cleared and pushed onto
    // its stack; one that is not wanted and on a stack has its stack cleared; any other is left
    // untouched (a wanted layer that is loaded is not reloaded).
    engine::Task<> Require();
};

}  // namespace game
