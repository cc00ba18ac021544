#pragma once
// The box layer as the application runs it: the stacker started with the message-box scene as a
// required scene (stack 12) and a screen "Home" (stack 2) under it. Home's controller traces the back
// key ("Home.Back") and answers true; its full-screen button "HomeButton" traces presses. The sound
// player on the system object knows the closing click "SE_002".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/UITestDriver.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequest.h"
#include "framework/SceneController.h"
#include "framework/SceneStacker.h"
#include "framework/SceneUISettings.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxScene.h"
#include "ui/MessageBoxSceneController.h"
#include "support/ScreenTest.h"

namespace boxtest {

using Trace = std::vector<std::string>;

inline Trace& trace() {
    static Trace t;
    return t;
}

class HomeController : public game::SceneController {
    ENGINE_COMPONENT(HomeController)
    bool InputAndroidBackKey() override {
        trace().push_back("Home.Back");
        return true;
    }
};

inline void RegisterHome() {
    engine::SceneRegistry::Instance().Register("Home", [](engine::Scene&) {
        engine::GameObject* root = test_support::SceneRootWithCanvas("Home");
        root->AddComponent<HomeController>();
        engine::GameObject* button = engine::GameObject::CreateUI("HomeButton", root->transform());
        auto* rect = button->rectTransform();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>()->onClick.Add([] { trace().push_back("HomeButton"); });
        root->SetActive(true);
    });
}

class BoxTest : public testing::Test {
protected:
    BoxTest() : driver(engine) {
        trace().clear();
        engine::Log::SetEnabled(true);
        engine::Log::Clear();
        game::LocalizedText::Reset();
        game::MessageBoxSceneServices::Installed() = {};
        game::MessageBoxScene::Register();
        RegisterHome();
        settings.requireSceneNames = {game::MessageBoxScene::SceneName};
        settings.stackSettings = {{2, {"Home"}, false}, {12, {game::MessageBoxScene::SceneName}, false}};
    }
    ~BoxTest() override {
        game::LocalizedText::Reset();
        game::MessageBoxSceneServices::Installed() = {};
    }

    // Starts the application with that first scene and steps until the stacker has started.
    void StartUp(const std::string& initialScene = "Home") {
        engine::Scene* first = engine.Get<engine::SceneManager>().LoadScene(initialScene);
        engine.SetActiveScene(first);
        engine::GameObject* system = engine::GameObject::Create("System");
        engine.DontDestroyOnLoad(system);
        stacker = system->AddComponent<game::SceneStacker>();
        audio = system->AddComponent<game::AudioPlayer>();
        audio->Initialize(10);
        auto* cancelSound = engine.Get<engine::Resources>().Load<game::AudioRequest>("resources:///AudioRequests/SE_002/SE_002");
        ASSERT_NE(cancelSound, nullptr);
        audio->AddRequest(*cancelSound);
        engine::TaskHandle init = stacker->StartCoroutine(stacker->Initialize(&settings));
        for (int i = 0; i < 100 && !init.IsDone(); ++i) driver.Step();
        ASSERT_TRUE(init.IsDone());
        scene = stacker->FindSceneController<game::MessageBoxSceneController>();
        ASSERT_NE(scene, nullptr);
        manager = game::MessageBoxManager::Instance();
        ASSERT_EQ(manager, scene->manager.Get());
        trace().clear();
    }

    // Traces the show and dismiss events of a box as "<name>.<event>" and whether it is active then.
    void Watch(game::MessageBox* box, const std::string& name) {
        engine::Ref<game::MessageBox> ref(box);
        auto note = [ref, name](const char* event) {
            return [ref, name, event] {
                game::MessageBox* b = ref.Get();
                trace().push_back(name + "." + event + (b && b->gameObject()->activeSelf() ? " on" : " off"));
            };
        };
        box->WillShowCallback.Add(note("WillShow"));
        box->DidShowCallback.Add(note("DidShow"));
        box->WillDismissCallback.Add(note("WillDismiss"));
        box->DidDismissCallback.Add(note("DidDismiss"));
    }
    void WatchChanges() {
        manager->OnChanged.Add([this] { trace().push_back("changed " + std::to_string(manager->ActiveMessageBoxCount())); });
    }

    // The names of the children of the box root, in order.
    std::vector<std::string> BoxRootChildren() const {
        std::vector<std::string> names;
        for (const auto& child : manager->root->gameObject()->Children())
            if (!child->IsDestroyed()) names.push_back(child->name);
        return names;
    }

    engine::Engine engine;
    engine::UITestDriver driver;
    game::SceneStackSettings settings;
    game::SceneStacker* stacker = nullptr;
    game::AudioPlayer* audio = nullptr;
    game::MessageBoxSceneController* scene = nullptr;
    game::MessageBoxManager* manager = nullptr;
};

}  // namespace boxtest
