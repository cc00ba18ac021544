/*
 * Checks the order of start-up, the choice of the first scene, the frame loop and the record of
 * device requests. Components and callbacks append to one shared list, which is then compared
 * whole, so a missing, repeated or misplaced call fails the test. Scenes and templates are
 * registered by name before the engine starts them. The registries are shared across tests, while
 * engines and their services belong to a single test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/Boot.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"

using namespace engine;

namespace {
// Shared by the components, the scene builder and the hook, so it must be cleared before a run
// that compares it.
std::vector<std::string> order;

class SystemObject : public Component {
    ENGINE_COMPONENT(SystemObject)

protected:
    void Awake() override { order.push_back("system.Awake"); }
    void Start() override { order.push_back("system.Start"); }
    void Update() override {
        // Records just the first frame, so further frames would not lengthen the expected list.
        if (Time::frameCount() == 1) order.push_back("system.Update");
    }
};

class SceneObject : public Component {
    ENGINE_COMPONENT(SceneObject)

protected:
    void Awake() override { order.push_back("scene.Awake"); }
    void Start() override { order.push_back("scene.Start"); }
};

class Quitter : public Component {
    ENGINE_COMPONENT(Quitter)
    int atFrame = 3;

protected:
    void Update() override {
        // The first step has frame count 1, so a quit at frame 3 happens during the third step.
        if (Time::frameCount() == atFrame) Engine::Current().Get<Device>().Quit();
    }
};

using Lines = std::vector<std::string>;
}  // namespace

TEST(Boot, FirstSceneThenStartupHookThenStartBeforeTheFirstUpdate) {
    SceneRegistry::Instance().Register("BootFirst", [](Scene&) {
        order.push_back("scene built");
        GameObject::Create("InScene")->AddComponent<SceneObject>();
    });
    ResourceRegistry::Instance().RegisterTemplate("BootSystem", [] {
        GameObject* t = GameObject::CreateTemplate("BootSystem");
        t->AddComponent<SystemObject>();
        return t;
    });
    order.clear();
    Engine e;
    auto& boot = e.Get<Boot>();
    boot.AddStartupHook([&] {
        // The list expects a single system.Awake, after this entry. Building the template
        // therefore must not run Awake; the instance made from it does.
        order.push_back("hook");
        // What the game's hook does: make the persistent system object from its template.
        GameObject* system = Instantiate(Engine::Current().Get<Resources>().Load<GameObject>("resources:///BootSystem"));
        system->name = "SystemManager";
        Engine::Current().DontDestroyOnLoad(system);
    });
    Scene* first = boot.Start("BootFirst");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "BootFirst");
    EXPECT_EQ(e.GetActiveScene(), first);
    EXPECT_EQ(e.Get<SceneManager>().GetSceneAt(0), first);
    // Starting the boot runs Awake but no Start. Both Start calls wait for the first step and come
    // before its Update, in the order the objects were made.
    EXPECT_EQ(order, (Lines{"scene built", "scene.Awake", "hook", "system.Awake"}));
    e.Step(1.0f / 30);
    EXPECT_EQ(order, (Lines{"scene built", "scene.Awake", "hook", "system.Awake", "scene.Start", "system.Start",
                            "system.Update"}));
    EXPECT_NE(e.Find("SystemManager"), nullptr);

    // Once per engine.
    EXPECT_EQ(boot.Start("BootFirst"), nullptr);
    // The refused second start adds no scene, and the persistent system object is not counted as
    // one.
    EXPECT_EQ(e.Scenes().size(), 1u);
    // The registry outlives this engine, so the template is taken out for later tests.
    ResourceRegistry::Instance().Unregister("BootSystem");
}

TEST(Boot, FirstSceneIsChosenByTheBuildTheCommandLineOrTheEnvironment) {
    SceneRegistry::Instance().Register("BootTool", [](Scene&) {});
    {
        Engine e;
        // With no argument or variable set, the name passed in is the answer. This needs
        // CLIENT_FIRST_SCENE to be absent from the environment the tests run in.
        EXPECT_EQ(e.Get<Boot>().FirstScene("Logo"), "Logo");
        TempFolder folder;
        const char* argv[] = {"client", "--first-scene", "BootTool", "--data-dir", nullptr, "--resources", "res"};
        std::string data = folder / "data";
        // The pointer is into the local string, which must stay alive and unchanged while the
        // arguments are read.
        argv[4] = data.c_str();
        e.Get<Boot>().Configure(7, argv);
        EXPECT_EQ(e.Get<Boot>().FirstScene("Logo"), "BootTool");
        EXPECT_EQ(e.Get<DataFolder>().Path(), data);
        EXPECT_EQ(e.Get<Resources>().Root(), "res");
        // Start makes the same choice as FirstScene: it is given Logo, yet the scene that loads is
        // BootTool.
        ASSERT_NE(e.Get<Boot>().Start("Logo"), nullptr);
        EXPECT_EQ(e.Scenes()[0]->name(), "BootTool");
    }
    setenv("CLIENT_FIRST_SCENE", "BootTool", 1);
    Engine e;
    EXPECT_EQ(e.Get<Boot>().FirstScene("Logo"), "BootTool");
    // The variable belongs to the whole process, so it is removed to keep it from steering later
    // tests.
    unsetenv("CLIENT_FIRST_SCENE");
}

TEST(Boot, AnUnknownFirstSceneRunsNoHook) {
    Engine e;
    Log::Clear();
    bool ran = false;
    e.Get<Boot>().AddStartupHook([&] { ran = true; });
    EXPECT_EQ(e.Get<Boot>().Start("NoSuchFirstScene"), nullptr);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(Log::Contains("NoSuchFirstScene"));
}

TEST(Boot, RunStepsFramesUntilTheGameQuits) {
    SceneRegistry::Instance().Register("BootQuit", [](Scene&) { GameObject::Create("Q")->AddComponent<Quitter>(); });
    Engine e;
    e.SetTargetFrameRate(30);
    ASSERT_NE(e.Get<Boot>().Start("BootQuit"), nullptr);
    // The result is the number of frames run, counting the one in which the quit was requested: 3
    // out of a limit of 100.
    EXPECT_EQ(e.Get<Boot>().Run(100, false), 3);
    EXPECT_EQ(e.Get<Device>().quitCount, 1);
    EXPECT_FLOAT_EQ(e.unscaledDeltaTime(), 1.0f / 30);
    // Without a quit, the frame limit ends the loop.
    Engine other;
    EXPECT_EQ(other.Get<Boot>().Run(5, false), 5);
}

TEST(Device, WhatTheGameAsksOfTheDeviceIsRecordedInOrder) {
    Engine e;
    auto& d = e.Get<Device>();
    EXPECT_FALSE(d.statusBarColor.has_value());
    EXPECT_FALSE(d.operatingSystem.empty());
    d.SetNavigationBarColor(0);
    d.SetStatusBarColor(0);
    ASSERT_EQ(d.barColorChanges.size(), 2u);
    EXPECT_EQ(d.barColorChanges[0].bar, SystemBar::Navigation);
    EXPECT_EQ(d.barColorChanges[1].bar, SystemBar::Status);
    // An empty optional does not equal 0, so this also proves that a colour was set, even though
    // that colour is zero.
    EXPECT_EQ(d.statusBarColor, 0u);

    d.SetSleepTimeout(SleepTimeout::NeverSleep);
    d.SetSleepTimeout(SleepTimeout::SystemSetting);
    // The list keeps both requests in order as -1 and -2, while sleepTimeout holds just the
    // latest.
    EXPECT_EQ(d.sleepTimeoutChanges, (std::vector<int>{-1, -2}));
    EXPECT_EQ(d.sleepTimeout, SleepTimeout::SystemSetting);

    d.OpenURL("mailto:support@example.com?subject=%E3%83%9D");
    EXPECT_EQ(d.openedUrls, (std::vector<std::string>{"mailto:support@example.com?subject=%E3%83%9D"}));
    EXPECT_FALSE(d.QuitRequested());
    // Quit merely records a request: control returns here, and the frame loop is what acts on it.
    d.Quit();
    EXPECT_TRUE(d.QuitRequested());
}
