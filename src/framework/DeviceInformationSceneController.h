#pragma once
#include <optional>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "framework/SceneController.h"

namespace game {

// The scene "DeviceInformation" on stack 7: a status bar with a clock, the battery level, a charging
// mark and the network state, refreshed once a frame while it is the top scene of its stack.
class DeviceInformationSceneController : public SceneController {
    ENGINE_COMPONENT(DeviceInformationSceneController)

    static constexpr const char* SceneName = "DeviceInformation";

    // Set in the scene.
    engine::Ref<engine::Text> timeLbl;
    // Shown while online through the mobile carrier's data network.
    engine::Ref<engine::GameObject> careerIcon;
    // Shown while online through a local area network.
    engine::Ref<engine::GameObject> wifiIcon;
    // Shown while offline.
    engine::Ref<engine::GameObject> notConnectionIcon;
    // Drawn as a filled gauge.
    engine::Ref<engine::Image> batteryLevel;
    engine::Ref<engine::GameObject> chargingIcon;
    // The reachability last shown. None before the first refresh, so that the first refresh sets the
    // three marks whatever the reading.
    std::optional<engine::NetworkReachability> networkReachAbility;

    bool SceneWillAppearEnabled() const override { return true; }
    engine::Task<> SceneWillAppear() override;
    void SceneUpdate(float deltaTime) override;

    // Clock: the game clock as hours and minutes in the short time pattern ("HH:mm"). Battery: the
    // gauge filled by the reported level (nothing for a level the device does not report). Charging
    // mark: shown exactly while charging. Network marks: set only when the reachability differs from
    // the one last shown.
    void UpdateHUD();
};

}  // namespace game
