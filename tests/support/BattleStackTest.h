#pragma once
// What the tests of the screens over a battle start from: the headless runner's engine, database and
// sound player (with the common effects loaded), the message-box scene on the application's stacker,
// and "Battle" as the first scene. Frames are real; taps go through the engine's UI driver.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "HeadlessBattle.h"
#include "data/DatabaseTestSupport.h"
#include "engine/Audio.h"
#include "engine/Configuration.h"
#include "engine/Resources.h"
#include "framework/AudioPlayer.h"
#include "framework/SceneStacker.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxScene.h"

namespace game::testing {

// Calls a function in its Update: added after the battle, so it runs after the frame's steps.
class FrameHook : public engine::Component {
    ENGINE_COMPONENT(FrameHook)
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class BattleStackTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::unique_ptr<HeadlessBattle> headless;
    std::unique_ptr<engine::UITestDriver> driver;
    SceneStackSettings stackSettings;
    engine::GameObject* system = nullptr;
    SceneStacker* stacker = nullptr;

    void TearDown() override {
        driver.reset();
        headless.reset();
        test_support::ResetScreenServices();
    }

    engine::Engine& Engine() { return headless->Engine(); }

    // Starts the engine with the database, the message-box scene and the stacker in "Battle";
    // `registerTemplates` registers what the test's screens are made of, `addSingletons` adds more
    // singletons on the system object before the stacker starts.
    void StartBattleStack(const std::function<void()>& registerTemplates = {},
                          const std::function<void(engine::GameObject&)>& addSingletons = {}) {
        engine::Configuration::Global().Set(engine::Configuration::DatabaseKey, DatabaseKey());
        headless = std::make_unique<HeadlessBattle>(folder.Path(), CLIENT_SOURCE_DIR "/content");
        engine::Engine& engine = headless->Engine();
        driver = std::make_unique<engine::UITestDriver>(engine);
        engine.Get<engine::AudioSystem>().SetRecordsPlays(true);
        // The common effects (the refusal, the sample of the volume slider) are loaded at start-up.
        if (auto* group = engine.Get<engine::Resources>().Load<AudioRequestGroup>("AudioRequestGroups/BuiltinSE/CommonSE"))
            AudioPlayer::Instance()->AddRequestGroup(*group);
        headless->OpenDatabase();
        MessageBoxScene::Register();
        if (registerTemplates) registerTemplates();
        test_support::RegisterStandIn("Battle");
        test_support::UseShippedStackSettings(engine, stackSettings, {"MessageBox"});
        // The runner made its sound player in a scene of its own before any scene loaded: it goes to
        // the objects that outlive scenes, so that "Battle" is the first scene, as in the game.
        auto& scenes = engine.Get<engine::SceneManager>();
        if (engine::Scene* untitled = scenes.GetSceneAt(0)) {
            for (engine::GameObject* g : untitled->GetRootGameObjects()) engine.DontDestroyOnLoad(g);
            scenes.UnloadSceneAsync(untitled);
            driver->Step();
        }
        engine.SetActiveScene(scenes.LoadScene("Battle"));
        system = engine::GameObject::Create("System");
        engine.DontDestroyOnLoad(system);
        stacker = system->AddComponent<SceneStacker>();
        if (addSingletons) addSingletons(*system);
        engine::TaskHandle init = stacker->StartCoroutine(stacker->Initialize(&stackSettings));
        for (int i = 0; i < 300 && !init.IsDone(); ++i) driver->Step();
        ASSERT_TRUE(init.IsDone());
        for (int i = 0; i < 300 && !MessageBoxManager::Instance(); ++i) driver->Step();
        ASSERT_NE(MessageBoxManager::Instance(), nullptr) << "no message-box scene: " << [] {
            std::string all;
            for (const auto& line : engine::Log::Lines()) all += line.text + "\n";
            return all;
        }();
    }

    [[nodiscard]] bool Tap(const engine::GameObject* target) { return target && driver->Press(target); }
    template <class T>
    [[nodiscard]] bool Tap(const engine::Ref<T>& target) {
        return target && driver->Press(target->gameObject());
    }
};

}  // namespace game::testing
