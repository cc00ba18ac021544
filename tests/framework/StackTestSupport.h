#pragma once
// Scenes for the stack tests: each registered scene has one root "<name>" carrying a TraceController
// (with SceneUISettings beside it) and a probe that traces the scene's load ("+name") and unload
// ("-name"). Every life-cycle step of a TraceController is traced as "<name>.<Step> on|off" (whether
// the scene's root is active at that moment). What a scene does is set per scene name in Behaviour().
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Task.h"
#include "framework/SceneController.h"
#include "framework/SceneStack.h"
#include "framework/SceneUISettings.h"

namespace stacktest {

using Trace = std::vector<std::string>;

inline Trace& trace() {
    static Trace t;
    return t;
}

inline std::string NameOrNull(const std::optional<std::string>& name) { return name ? *name : "null"; }

// What one scene's controller does.
struct SceneBehaviour {
    bool switches = true;            // every life-cycle switch on
    bool traceUpdates = false;       // trace "<name>.Update"
    bool backKey = false;            // InputAndroidBackKey's answer
    bool traceBackKey = false;       // trace "<name>.Back"
    std::map<std::string, int> waitFrames;  // step name -> frames the step waits before it ends
    std::set<std::string> throwAt;          // steps that throw "<name>.<Step> broke" once they have waited
    std::vector<std::string> sourceScenes;
    std::function<void(game::SceneController&, const std::string& step)> onStep;
    std::function<void(game::SceneController&, float)> onUpdate;
};

inline std::map<std::string, SceneBehaviour>& Behaviours() {
    static std::map<std::string, SceneBehaviour> b;
    return b;
}
inline SceneBehaviour& Behaviour(const std::string& scene) { return Behaviours()[scene]; }

class TraceController : public game::SceneController {
    ENGINE_COMPONENT(TraceController)

    std::string sceneName;

    const SceneBehaviour& B() const { return Behaviours()[sceneName]; }

    std::vector<std::string> SourceSceneNames() const override { return B().sourceScenes; }
    bool SceneDidLoadEnabled() const override { return B().switches; }
    bool SceneWillAppearEnabled() const override { return B().switches; }
    bool SceneDidAppearEnabled() const override { return B().switches; }
    bool SceneWillDisappearEnabled() const override { return B().switches; }
    bool SceneDidDisappearEnabled() const override { return B().switches; }
    bool SceneWillUnloadEnabled() const override { return B().switches; }

    void SceneUpdate(float deltaTime) override {
        if (B().traceUpdates) trace().push_back(sceneName + ".Update");
        if (B().onUpdate) B().onUpdate(*this, deltaTime);
    }
    engine::Task<> SceneDidLoad() override { return Step("DidLoad"); }
    engine::Task<> SceneWillAppear() override { return Step("WillAppear"); }
    engine::Task<> SceneDidAppear() override { return Step("DidAppear"); }
    engine::Task<> SceneWillDisappear() override { return Step("WillDisappear"); }
    engine::Task<> SceneDidDisappear() override { return Step("DidDisappear"); }
    engine::Task<> SceneWillUnload() override { return Step("WillUnload"); }
    bool InputAndroidBackKey() override {
        if (B().traceBackKey) trace().push_back(sceneName + ".Back");
        return B().backKey;
    }

private:
    engine::Task<> Step(std::string step) {
        trace().push_back(sceneName + "." + step + (gameObject()->activeInHierarchy() ? " on" : " off"));
        if (B().onStep) B().onStep(*this, step);
        auto it = B().waitFrames.find(step);
        int frames = it == B().waitFrames.end() ? 0 : it->second;
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
        if (B().throwAt.count(step)) throw std::runtime_error(sceneName + "." + step + " broke");
    }
};

// A controller of its own type, for lookups by type.
class MarkedController : public TraceController {
    ENGINE_COMPONENT(MarkedController)
};

// Traces the load and the unload of its scene.
class LoadProbe : public engine::Component {
    ENGINE_COMPONENT(LoadProbe)
    std::string sceneName;

protected:
    void Awake() override { trace().push_back("+" + sceneName); }
    void OnDestroy() override { trace().push_back("-" + sceneName); }
};

struct SceneLayout {
    int canvasOrder = -1;  // a canvas on the root with this sorting order and a raycaster below it; none when < 0
    bool blockRaycast = false;
    bool controller = true;
    bool marked = false;  // a MarkedController instead of a TraceController
};

// Registers a scene built as the header describes.
inline void RegisterScene(const std::string& name, SceneLayout layout = {}) {
    engine::SceneRegistry::Instance().Register(name, [name, layout](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::CreateUI(name);
        root->SetActive(false);
        root->AddComponent<LoadProbe>()->sceneName = name;
        if (layout.controller) {
            if (layout.marked)
                root->AddComponent<MarkedController>()->sceneName = name;
            else
                root->AddComponent<TraceController>()->sceneName = name;
            auto* ui = root->AddComponent<game::SceneUISettings>();
            ui->blockRaycast = layout.blockRaycast;
            if (layout.canvasOrder >= 0) {
                auto* canvas = root->AddComponent<engine::Canvas>();
                canvas->sortingOrder = layout.canvasOrder;
                ui->canvases.emplace_back(canvas);
                engine::GameObject* panel = engine::GameObject::CreateUI(name + "Panel", root->transform());
                panel->AddComponent<engine::GraphicRaycaster>();
            }
        }
        root->SetActive(true);
    });
}

// A fresh engine for each test, with the behaviours and the trace emptied.
class StackTest : public testing::Test {
protected:
    StackTest() {
        trace().clear();
        Behaviours().clear();
        engine::Log::SetEnabled(true);
        engine::Log::Clear();
    }

    // Starts the task and steps frames of 1/30 s until it has ended (at most `limit` frames).
    // Returns the number of frames stepped.
    int Run(engine::Task<> task, int limit = 100) {
        engine::TaskHandle handle = engine.StartTask(std::move(task));
        int frames = 0;
        while (!handle.IsDone() && frames < limit) {
            engine.Step(kFrame);
            ++frames;
        }
        EXPECT_TRUE(handle.IsDone()) << "the operation did not end within " << limit << " frames";
        return frames;
    }
    void Frames(int n) { engine.Run(n, kFrame); }

    static constexpr float kFrame = 1.0f / 30.0f;
    engine::Engine engine;
};

inline std::vector<std::string> Names(const game::SceneStack& stack) {
    std::vector<std::string> out;
    for (const auto& d : stack.DataToArray()) out.push_back(d->SceneName());
    return out;
}

}  // namespace stacktest
