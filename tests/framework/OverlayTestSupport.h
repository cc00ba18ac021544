#pragma once
// The overlays as the application runs them: the stacker started with the transition and loading
// overlays as required scenes (stacks 11 and 15, as in the shipped stack settings), the floating
// button and the device bar on stacks 3 and 7, plain traced screens on stack 2 (see StackTestSupport.h)
// and a traced "Header" on stack 6. The system object carries the sound player with the built-in
// effects, so the overlays play real requests; every frame is 1/30 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StackTestSupport.h"
#include "engine/Audio.h"
#include "engine/Resources.h"
#include "engine/UITestDriver.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequest.h"
#include "framework/OverlayScenes.h"
#include "framework/SceneStacker.h"
#include "framework/SystemManager.h"

namespace overlaytest {

using namespace stacktest;

class OverlayTest : public StackTest {
protected:
    OverlayTest() : driver(engine) {
        game::OverlayScenes::Register();
        for (const char* name : {"Logo", "Home", "Shop", "Gacha", "Header"}) RegisterScene(name, SceneLayout{.canvasOrder = 0});
        settings.requireSceneNames = {"Transition", "Loading"};
        settings.stackSettings = {
            {2, {"Logo", "Home", "Shop", "Gacha"}, false},
            {3, {"Floating"}, false},
            {6, {"Header"}, false},
            {7, {"DeviceInformation"}, false},
            {11, {"Transition"}, false},
            {15, {"Loading"}, false},
        };
    }

    // Starts the application with that first scene and steps until the stacker has started and the
    // built-in effects are registered.
    void StartUp(const std::string& initialScene = "Logo") {
        engine::Scene* first = engine.Get<engine::SceneManager>().LoadScene(initialScene);
        engine.SetActiveScene(first);
        engine::GameObject* system = engine::GameObject::Create("SystemManager");
        engine.DontDestroyOnLoad(system);
        stacker = system->AddComponent<game::SceneStacker>();
        player = system->AddComponent<game::AudioPlayer>();
        player->Initialize(10);
        auto& resources = engine.Get<engine::Resources>();
        auto* effects = resources.Load<game::AudioRequestGroup>(game::SystemManager::SeRequestGroupPath);
        ASSERT_NE(effects, nullptr);
        player->AddRequestGroup(*effects);
        engine::TaskHandle init = stacker->StartCoroutine(stacker->Initialize(&settings));
        for (int i = 0; i < 200 && !init.IsDone(); ++i) Frames(1);
        ASSERT_TRUE(init.IsDone());
        Frames(2);
        trace().clear();
        engine.Get<engine::AudioSystem>().ClearPlayed();
    }

    // How many times a clip was started since start-up.
    int PlayCount(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine.Get<engine::AudioSystem>().Played())
            if (p.clip == clip) ++n;
        return n;
    }

    // Steps frames until the condition holds (at most `limit`); the number of frames stepped.
    template <class F>
    int StepUntil(F condition, int limit = 200) {
        int frames = 0;
        while (!condition() && frames < limit) {
            Frames(1);
            ++frames;
        }
        EXPECT_TRUE(condition()) << "not reached within " << limit << " frames";
        return frames;
    }

    std::vector<std::string> StackNames(int stackNumber) { return Names(*StackOf(stackNumber)); }
    game::SceneStack* StackOf(int stackNumber) {
        stacker->GetSceneCount(stackNumber);
        for (const auto& s : stacker->Stacks())
            if (s->StackNumber() == stackNumber) return s.get();
        return nullptr;
    }

    engine::UITestDriver driver;
    game::SceneStackSettings settings;
    game::SceneStacker* stacker = nullptr;
    game::AudioPlayer* player = nullptr;
};

}  // namespace overlaytest
