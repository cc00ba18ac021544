#pragma once
// The overlays pushed after the title, as the application runs them: the stacker started on a traced
// "Home" (stack 2, see StackTestSupport.h) with the real "BluredScreenCapturer", "PopUI" and "Tooltip"
// scenes on stacks 9, 10 and 14, as in the shipped stack settings. Every frame is 1/30 s.
#include <gtest/gtest.h>

#include <string>

#include "StackTestSupport.h"
#include "engine/UITestDriver.h"
#include "framework/AfterTitleOverlayScenes.h"
#include "framework/SceneStacker.h"

namespace aftertitletest {

using namespace stacktest;

class AfterTitleTest : public StackTest {
protected:
    AfterTitleTest() : driver(engine) {
        game::AfterTitleOverlayScenes::Register();
        RegisterScene("Home", SceneLayout{.canvasOrder = 0});
        settings.stackSettings = {
            {2, {"Home"}, false},
            {9, {"BluredScreenCapturer"}, false},
            {10, {"PopUI"}, false},
            {14, {"Tooltip"}, false},
        };
    }

    // Starts the stacker on "Home" and pushes the named overlays, each awaited.
    void StartUp(std::initializer_list<const char*> overlays) {
        engine::Scene* first = engine.Get<engine::SceneManager>().LoadScene("Home");
        engine.SetActiveScene(first);
        engine::GameObject* system = engine::GameObject::Create("SystemManager");
        engine.DontDestroyOnLoad(system);
        stacker = system->AddComponent<game::SceneStacker>();
        Run(stacker->Initialize(&settings));
        for (const char* overlay : overlays) Run(stacker->PushCoroutine(overlay));
        Frames(1);
        trace().clear();
    }

    engine::UITestDriver driver;
    game::SceneStackSettings settings;
    game::SceneStacker* stacker = nullptr;
};

}  // namespace aftertitletest
