/*
 * Brings three shared scene layers in line with a screen's wishes by passing each in turn to one
 * helper, which compares the wish with what the stacker has loaded and changes a stack only where
 * they differ.
 */
#include "framework/SubSceneRequirement.h"

#include <string>

#include "framework/SceneStacker.h"

namespace game {

namespace {

// The name is taken by value, so the coroutine owns it across its suspensions.
engine::Task<> RequireLayer(bool wanted, std::string sceneName, int stackNumber) {
    SceneStacker* stacker = SceneStacker::Instance();
    if (!stacker) co_return;
    const bool loaded = stacker->HasLoaded(sceneName);
    if (wanted && !loaded)
        co_await stacker->ClearAndPushCoroutine(sceneName, nullptr);
    else if (!wanted && loaded)
        co_await stacker->ClearCoroutine(stackNumber);
}

}  // namespace

engine::Task<> SubSceneRequirement::Require() {
    // The wishes are read before the first change: the layers' own steps cannot alter them.
    const bool wantsFloating = floating, wantsHeader = header, wantsDeviceInformation = deviceInformation;
    co_await RequireLayer(wantsFloating, FloatingSceneName, FloatingStackNumber);
    co_await RequireLayer(wantsHeader, HeaderSceneName, HeaderStackNumber);
    co_await RequireLayer(wantsDeviceInformation, DeviceInformationSceneName, DeviceInformationStackNumber);
}

}  // namespace game
