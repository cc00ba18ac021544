#pragma once
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Task.h"
#include "framework/SceneController.h"
#include "screens/home/HomeBackgroundDark.h"
#include "screens/home/HomeBackgroundLight.h"
#include "screens/home/HomeBackgroundLightSwitch.h"

namespace game {

// The random numbers of the room: the comments and the decorations.
inline engine::Random& RoomRandom() {
    static engine::Random random(0x0de5a1u);
    return random;
}

// The controller of "HomeBackground" (stack 1), the room behind the home screen. It loads lit, with
// its banners prepared before its push ends; each completed pull of the cord swaps lit and dark.
class HomeBackgroundSceneController : public SceneController {
    ENGINE_COMPONENT(HomeBackgroundSceneController)

    static constexpr const char* SceneName = "HomeBackground";

    engine::Ref<HomeBackgroundLightSwitch> lightSwitch;
    engine::Ref<HomeBackgroundLight> bgLight;
    engine::Ref<HomeBackgroundDark> bgDark;

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneDidDisappearEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneDidDisappear() override;
    void SceneUpdate(float deltaTime) override;

    void OnSwitchLight();
    void RefreshBackgroundForLighting();
    void OnReceiveGiftFollower();
    bool IsLighting() const { return isLigthing; }

private:
    bool isLigthing = true;
};

}  // namespace game
