#pragma once
// Full screens as the application runs them: the stacker started with the message-box, transition and
// loading overlays as required scenes (stack numbers as in the shipped stack settings), the real
// floating button, device bar and after-title overlays, a traced "Header" on stack 6, and full screens on stack 2 whose
// controller is a MainSceneController with the layer wishes and the upload answer set per screen. The
// system object carries the sound player with the built-in effects. Frames are 1/30 s.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/UITestDriver.h"
#include "framework/AudioPlayer.h"
#include "framework/AfterTitleOverlayScenes.h"
#include "framework/AudioRequest.h"
#include "framework/OverlayScenes.h"
#include "framework/SceneStacker.h"
#include "framework/SceneUISettings.h"
#include "framework/SubSceneRequirement.h"
#include "framework/SystemManager.h"
#include "framework/TransitionSceneController.h"
#include "ui/LocalizedText.h"
#include "ui/MainSceneController.h"
#include "ui/MessageBoxScene.h"
#include "support/ScreenTest.h"

namespace screentest {

using Trace = std::vector<std::string>;

inline Trace& trace() {
    static Trace t;
    return t;
}

inline std::string NameOrNull(const std::optional<std::string>& name) { return name ? *name : "null"; }

// What a full screen wants and answers.
struct ScreenSetup {
    bool floating = true, header = true, deviceInformation = true;
    bool canUpdateUserData = true;
};

inline std::map<std::string, ScreenSetup>& Setups() {
    static std::map<std::string, ScreenSetup> s;
    return s;
}

class TestScreen : public game::MainSceneController {
    ENGINE_COMPONENT(TestScreen)
    std::string sceneName;
    bool CanUpdateUserData() const override { return Setups()[sceneName].canUpdateUserData; }
};

// Traces "+<name>" / "-<name>" at its scene's load and unload, and "<name> on" whenever the stack
// activates the scene's objects (not when the scene is built).
class ScreenProbe : public engine::Component {
    ENGINE_COMPONENT(ScreenProbe)
    std::string sceneName;
    bool built = false;

protected:
    void Awake() override { trace().push_back("+" + sceneName); }
    void OnEnable() override {
        if (built) trace().push_back(sceneName + " on");
        built = true;
    }
    void OnDestroy() override { trace().push_back("-" + sceneName); }
};

using test_support::SceneRootWithCanvas;

inline void RegisterScreen(const std::string& name) {
    engine::SceneRegistry::Instance().Register(name, [name](engine::Scene&) {
        engine::GameObject* root = SceneRootWithCanvas(name);
        const ScreenSetup& setup = Setups()[name];
        auto* requirement = root->AddComponent<game::SubSceneRequirement>();
        requirement->SetFloating(setup.floating);
        requirement->SetHeader(setup.header);
        requirement->SetDeviceInformation(setup.deviceInformation);
        root->AddComponent<TestScreen>()->sceneName = name;
        root->AddComponent<ScreenProbe>()->sceneName = name;
        root->SetActive(true);
    });
}

class PlainController : public game::SceneController {
    ENGINE_COMPONENT(PlainController)
};

// A scene with a plain controller and the probe.
inline void RegisterPlainScene(const std::string& name) {
    engine::SceneRegistry::Instance().Register(name, [name](engine::Scene&) {
        engine::GameObject* root = SceneRootWithCanvas(name);
        root->AddComponent<PlainController>();
        root->AddComponent<ScreenProbe>()->sceneName = name;
        root->SetActive(true);
    });
}

class FullScreenTest : public testing::Test {
protected:
    FullScreenTest() : driver(engine) {
        trace().clear();
        Setups().clear();
        engine::Log::SetEnabled(true);
        engine::Log::Clear();
        test_support::ResetScreenServices();
        game::MessageBoxScene::Register();
        game::OverlayScenes::Register();
        for (const char* name : {"Logo", "Title", "Home", "Shop", "Gacha", "Battle"}) RegisterScreen(name);
        game::AfterTitleOverlayScenes::Register();
        RegisterPlainScene("Header");
        settings.requireSceneNames = {"MessageBox", "Transition", "Loading"};
        settings.stackSettings = {
            {2, {"Logo", "Title", "Home", "Shop", "Gacha", "Battle"}, false},
            {3, {"Floating"}, false},
            {6, {"Header"}, false},
            {7, {"DeviceInformation"}, false},
            {9, {"BluredScreenCapturer"}, false},
            {10, {"PopUI"}, false},
            {11, {"Transition"}, false},
            {12, {"MessageBox"}, false},
            {14, {"Tooltip"}, false},
            {15, {"Loading"}, false},
        };
    }
    ~FullScreenTest() override { test_support::ResetScreenServices(); }

    // Starts the application with that first scene and steps until every stack has settled.
    void StartUp(const std::string& initialScene) {
        engine::Scene* first = engine.Get<engine::SceneManager>().LoadScene(initialScene);
        engine.SetActiveScene(first);
        engine::GameObject* system = engine::GameObject::Create("SystemManager");
        engine.DontDestroyOnLoad(system);
        stacker = system->AddComponent<game::SceneStacker>();
        player = system->AddComponent<game::AudioPlayer>();
        player->Initialize(10);
        auto* effects =
            engine.Get<engine::Resources>().Load<game::AudioRequestGroup>(game::SystemManager::SeRequestGroupPath);
        ASSERT_NE(effects, nullptr);
        player->AddRequestGroup(*effects);
        AddSingletons(*system);
        stacker->OnBeginStackChanging.Add([](int n, std::optional<std::string> last, std::optional<std::string> next) {
            trace().push_back("begin " + std::to_string(n) + " (" + NameOrNull(last) + "," + NameOrNull(next) + ")");
        });
        stacker->OnEndStackChanging.Add([](int n) { trace().push_back("end " + std::to_string(n)); });
        engine::TaskHandle init = stacker->StartCoroutine(stacker->Initialize(&settings));
        for (int i = 0; i < 300 && !init.IsDone(); ++i) driver.Step();
        ASSERT_TRUE(init.IsDone());
        Settle();
        trace().clear();
    }

    // Adds the singletons of other libraries to the system object before the stacker starts.
    virtual void AddSingletons(engine::GameObject& system) { (void)system; }

    // Steps until no stack is changing and the screen-change overlay is idle.
    void Settle(int limit = 300) {
        int frames = 0;
        while (frames < limit && Busy()) {
            driver.Step();
            ++frames;
        }
        ASSERT_FALSE(Busy()) << "the stacks did not settle within " << limit << " frames";
    }
    bool Busy() {
        auto* transition = stacker->FindSceneController<game::TransitionSceneController>();
        return stacker->IsAnyStackInProcessOfStacking() || (transition && transition->NowTransitioning());
    }

    TestScreen* Screen(const std::string& name) {
        for (TestScreen* s : stacker->FindSceneControllers<TestScreen>())
            if (s->sceneName == name) return s;
        return nullptr;
    }
    // The trace lines that start with one of the prefixes, in order.
    Trace Only(std::initializer_list<const char*> prefixes) const {
        Trace out;
        for (const std::string& line : trace())
            for (const char* p : prefixes)
                if (line.rfind(p, 0) == 0) {
                    out.push_back(line);
                    break;
                }
        return out;
    }

    engine::Engine engine;
    engine::UITestDriver driver;
    game::SceneStackSettings settings;
    game::SceneStacker* stacker = nullptr;
    game::AudioPlayer* player = nullptr;
};

}  // namespace screentest
