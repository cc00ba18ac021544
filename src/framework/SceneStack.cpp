/*
 * Runs one stack of scenes, held in dataList_ with the top at the back. Push, Pop and the other
 * changes are coroutines built from the same stages: BeginProcess, a wait while paused, the old
 * top's disappearance, removal or loading, then AppearTopScene, which ends the process. From
 * BeginProcess to EndProcess a flag holds back the per-frame updates. The changes share that flag
 * and the list without queueing, so one must finish before the next starts. Scenes are kept by
 * handle and looked up again after waits, because a scene or its controller may be gone by then.
 */
#include "framework/SceneStack.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "framework/OrderInLayerSetter.h"
#include "framework/SceneStacker.h"
#include "framework/SceneUISettings.h"

namespace game {

using engine::Engine;
using engine::GameObject;
using engine::SceneManager;

namespace {

SceneManager& Scenes() { return Engine::Current().Get<SceneManager>(); }

// Inactive objects are searched too, since a scene is deactivated right after loading and before
// it is recorded. The first controller in root order wins; null means the scene has none.
SceneController* FindController(const engine::Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (auto* controller = root->GetComponentInChildren<SceneController>(true)) return controller;
    return nullptr;
}

std::string ExceptionText(const std::exception_ptr& failure) {
    try {
        // Rethrowing is the way to get at the stored exception's type. The pointer must not be
        // null; the callers pass one taken inside a catch block.
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

}  // namespace

// SceneStackData

engine::Scene* SceneStackData::Scene() const { return Scenes().GetSceneByHandle(sceneHandle_); }

void SceneStackData::SetActive(bool active) {
    // The flag changes even when the scene is already gone, so IsActive() tells what the stack
    // last asked for. Only root objects are switched; children keep their own state.
    isActive_ = active;
    if (engine::Scene* scene = Scene())
        for (GameObject* root : scene->GetRootGameObjects()) root->SetActive(active);
}

std::shared_ptr<SceneStackData> SceneStackData::Make(engine::Scene& scene, std::shared_ptr<SceneArguments> arguments) {
    game::SceneController* controller = FindController(scene);
    // Without a controller no record is made, and the caller decides what becomes of the scene.
    if (!controller) return nullptr;
    auto data = std::make_shared<SceneStackData>();
    data->sceneHandle_ = scene.handle();
    data->sceneName_ = scene.name();
    data->controller_ = controller;
    if (SceneUISettings* ui = controller->UISettings())
        for (const auto& canvasRef : ui->Canvases()) {
            engine::Canvas* canvas = canvasRef.Get();
            if (!canvas) continue;
            // Notes the sorting order the canvas has at the moment of stacking, next to the canvas
            // itself.
            data->canvasDatas_.push_back(CanvasData{canvas, canvas->sortingOrder});
            // Inactive raycasters must be included, because the scene's roots are normally
            // inactive at this point.
            for (auto* raycaster : canvas->GetComponentsInChildren<engine::GraphicRaycaster>(true))
                data->raycasters_.emplace_back(raycaster);
        }
    for (auto* setter : controller->GetComponentsInChildren<OrderInLayerSetter>(true)) data->setters_.emplace_back(setter);
    controller->SetArguments(arguments ? std::move(arguments) : std::make_shared<SceneArguments>());
    return data;
}

// SceneStack

SceneStack::SceneStack(int stackNumber, const SceneStackSetting* setting) : stackNumber_(stackNumber) {
    // A given setting is copied, and its stack number replaces the one passed as the first
    // argument.
    if (setting) {
        setting_ = *setting;
        stackNumber_ = setting->stackNumber;
    }
}

std::shared_ptr<SceneStackData> SceneStack::Peek() const { return dataList_.empty() ? nullptr : dataList_.back(); }

void SceneStack::UpdateScenes(float deltaTime) {
    // While a change runs, no scene of this stack is updated, not even one that is still visible.
    if (inProcessOfStacking_ || dataList_.empty()) return;
    if (!SceneNestable()) {
        // This copy of the shared pointer keeps the record alive if the update removes the scene
        // from the stack.
        auto top = dataList_.back();
        RunUpdate(top, deltaTime);
        return;
    }
    // A scene's update may change the stack; the scenes of this frame are those stacked now.
    auto records = dataList_;
    for (const auto& data : records) RunUpdate(data, deltaTime);
}

void SceneStack::RunUpdate(const std::shared_ptr<SceneStackData>& data, float deltaTime) {
    SceneController* c = data->SceneController();
    if (!c) return;
    try {
        c->SceneUpdate(deltaTime);
    } catch (...) {
        // The exception ends here, so one failing scene does not keep the rest from being updated
        // this frame.
        ReportFailure(data, "SceneUpdate: " + ExceptionText(std::current_exception()));
    }
}

// The record is taken by value because the coroutine may outlive the caller's own pointer. A step
// that throws is reported and then counts as finished: the stack's change goes on and still
// reaches EndProcess.
engine::Task<> SceneStack::RunStep(std::shared_ptr<SceneStackData> data, const char* stepName,
                                   engine::Task<> (SceneController::*step)()) {
    SceneController* c = data ? data->SceneController() : nullptr;
    if (!c) co_return;
    std::exception_ptr failure;
    try {
        co_await (c->*step)();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) ReportFailure(data, std::string(stepName) + ": " + ExceptionText(failure));
}

void SceneStack::ReportFailure(const std::shared_ptr<SceneStackData>& data, const std::string& what) {
    if (!data) return;
    engine::Log::Error("scene \"" + data->SceneName() + "\" on stack " + std::to_string(stackNumber_) +
                       " failed: " + what);
    // Each failure is logged, but the handler hears only of a record's first one. A SceneUpdate
    // that throws on every frame logs on every frame and calls the handler once. The flag is set
    // before the call, so a failure reported from within the handler does not call it again.
    if (data->failed_) return;
    data->failed_ = true;
    // A copy: the handler may replace itself.
    auto handler = SceneStackerServices::Installed().SceneFailureHandler;
    if (handler) handler(SceneFailure{stackNumber_, data->SceneName(), what});
}

bool SceneStack::InputAndroidBackKey() {
    if (!SceneNestable()) {
        auto top = Peek();
        SceneController* c = top ? top->SceneController() : nullptr;
        return c && c->InputAndroidBackKey();
    }
    // With nested scenes the key is offered from the bottom of the stack upwards, skipping
    // inactive scenes, until one handles it. The walk uses a copy because a handler may change the
    // stack.
    auto records = dataList_;
    for (const auto& data : records) {
        if (!data->IsActive()) continue;
        if (SceneController* c = data->SceneController(); c && c->InputAndroidBackKey()) return true;
    }
    return false;
}

void SceneStack::BeginProcess(std::optional<std::string> nextSceneName) {
    // Set before the listeners run, so they already find the stack changing. They get the current
    // top's name, or nullopt for an empty stack, and the name of the scene to come, or nullopt
    // when there is none.
    inProcessOfStacking_ = true;
    auto top = Peek();
    std::optional<std::string> last;
    if (top) last = top->SceneName();
    OnBeginStackChanging.Invoke(std::move(last), std::move(nextSceneName));
}

engine::Task<> SceneStack::PauseWait() {
    // The condition reads this object on later frames, so the stack must outlive the wait.
    if (isPausing_) co_await engine::WaitWhile([this] { return isPausing_; });
}

void SceneStack::EndProcess() {
    // Cleared before the listeners run, so they find the stack at rest.
    inProcessOfStacking_ = false;
    OnEndStackChanging.Invoke();
}

// Returns a handle rather than a pointer, because the callers go on waiting before they use the
// scene. 0 stands for a failed load.
engine::Task<int> SceneStack::LoadScene(std::string sceneName) {
    auto operation = Scenes().LoadSceneAsync(sceneName);
    co_await *operation;
    engine::Scene* scene = operation->scene();
    if (!scene) {
        engine::Log::Error("scene \"" + sceneName + "\" could not be loaded onto stack " + std::to_string(stackNumber_));
        co_return 0;
    }
    // Hides the scene at once; it stays hidden until AppearTopScene activates its roots.
    InactivateScene(*scene);
    co_return scene->handle();
}

// Turns off two separate switches, the root objects and the listed canvases.
// SceneStackData::SetActive(true) turns only the roots back on, so the canvases have to be enabled
// on their own.
void SceneStack::InactivateScene(engine::Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects()) root->SetActive(false);
    if (SceneController* controller = FindController(scene))
        if (SceneUISettings* ui = controller->UISettings())
            for (const auto& canvas : ui->Canvases())
                if (canvas) canvas->SetEnabled(false);
}

engine::Task<> SceneStack::AddScene(int sceneHandle, std::shared_ptr<SceneArguments> arguments) {
    engine::Scene* scene = Scenes().GetSceneByHandle(sceneHandle);
    // A failed load adds no record, and the caller still goes on to AppearTopScene. A Push of a
    // scene that cannot be loaded therefore ends with the previous top appearing again.
    if (!scene) co_return;
    auto data = SceneStackData::Make(*scene, std::move(arguments));
    if (!data) {
        // Only a scene with a controller can be stacked; this one goes again.
        engine::Log::Error("scene \"" + scene->name() + "\" has no scene controller and cannot be stacked");
        co_await *Scenes().UnloadSceneAsync(scene);
        co_return;
    }
    // Recorded before the source scenes are merged, so Peek() already returns this scene during
    // those loads and during SceneDidLoad.
    dataList_.push_back(data);
    if (SceneController* c = data->SceneController()) {
        for (const std::string& sourceName : c->SourceSceneNames()) {
            int sourceHandle = co_await LoadScene(sourceName);
            // Both scenes are looked up only after the wait. If either is missing, this merge is
            // skipped and the loop goes on with the next name. Merged roots then belong to the
            // destination and are activated together with its own.
            engine::Scene* source = Scenes().GetSceneByHandle(sourceHandle);
            engine::Scene* destination = Scenes().GetSceneByHandle(sceneHandle);
            if (source && destination) Scenes().MergeScenes(source, destination);
        }
    }
    // The controller is fetched anew, since the loads above may have taken many frames.
    if (SceneController* c = data->SceneController(); c && c->SceneDidLoadEnabled())
        co_await RunStep(data, "SceneDidLoad", &SceneController::SceneDidLoad);
}

// Hides the top scene but leaves its record in place, so a following Peek() still returns it for
// removal. The deactivation falls between the two steps: the first still sees an active scene, the
// second an inactive one.
engine::Task<> SceneStack::DisappearTopScene() {
    auto top = Peek();
    if (!top) co_return;
    if (SceneController* c = top->SceneController(); c && c->SceneWillDisappearEnabled())
        co_await RunStep(top, "SceneWillDisappear", &SceneController::SceneWillDisappear);
    top->SetActive(false);
    if (SceneController* c = top->SceneController(); c && c->SceneDidDisappearEnabled())
        co_await RunStep(top, "SceneDidDisappear", &SceneController::SceneDidDisappear);
}

engine::Task<> SceneStack::AppearTopScene() {
    auto top = Peek();
    if (!top) {
        // With nothing left to show, the change must still be ended here, or the stack would stay
        // marked as changing.
        EndProcess();
        co_return;
    }
    if (SceneController* c = top->SceneController(); c && c->SceneWillAppearEnabled())
        co_await RunStep(top, "SceneWillAppear", &SceneController::SceneWillAppear);
    top->SetActive(true);
    // Ends the change before SceneDidAppear, so frame updates can already reach the scene while
    // that step is waiting. The task itself finishes only after the step.
    EndProcess();
    if (SceneController* c = top->SceneController(); c && c->SceneDidAppearEnabled())
        co_await RunStep(top, "SceneDidAppear", &SceneController::SceneDidAppear);
}

engine::Task<> SceneStack::RemoveAndUnloadScene(std::shared_ptr<SceneStackData> data) {
    if (!data) co_return;
    // Compares pointers, so only this very record goes, even if the same scene name is stacked
    // twice. The parameter is a copy that keeps the record alive for the step and the unloading
    // below.
    std::erase(dataList_, data);
    if (SceneController* c = data->SceneController(); c && c->SceneWillUnloadEnabled())
        co_await RunStep(data, "SceneWillUnload", &SceneController::SceneWillUnload);
    if (engine::Scene* scene = data->Scene()) co_await *Scenes().UnloadSceneAsync(scene);
    // Released on a later frame; not waited for.
    Engine::Current().Get<engine::Resources>().UnloadUnusedAssets();
}

// Works from the top down, one record at a time. It runs no disappear steps; callers run those
// beforehand, for the top scene only.
engine::Task<> SceneStack::RemoveAllScenes() {
    while (auto top = Peek()) co_await RemoveAndUnloadScene(top);
}

engine::Task<> SceneStack::Push(std::string sceneName, std::shared_ptr<SceneArguments> arguments) {
    BeginProcess(sceneName);
    co_await PauseWait();
    // Nested scenes stay active under the new one. Otherwise the old top is hidden before loading
    // starts, so neither scene is shown while the load runs.
    if (!SceneNestable()) co_await DisappearTopScene();
    int handle = co_await LoadScene(sceneName);
    co_await AddScene(handle, std::move(arguments));
    co_await AppearTopScene();
}

engine::Task<> SceneStack::Push(engine::Scene* scene, std::shared_ptr<SceneArguments> arguments) {
    // The handle is taken before the pause, because the scene may be unloaded during it and the
    // pointer would then be stale.
    int handle = scene ? scene->handle() : 0;
    BeginProcess(scene ? std::optional<std::string>(scene->name()) : std::nullopt);
    co_await PauseWait();
    // The scene is already loaded, so it is hidden here before the old top starts to disappear.
    if (engine::Scene* loaded = Scenes().GetSceneByHandle(handle)) InactivateScene(*loaded);
    if (!SceneNestable()) co_await DisappearTopScene();
    co_await AddScene(handle, std::move(arguments));
    co_await AppearTopScene();
}

engine::Task<> SceneStack::Pop() {
    if (dataList_.empty()) co_return;
    std::optional<std::string> below;
    // With A and B stacked, B on top, listeners are told that "A" comes next; with B alone they
    // get nullopt.
    if (dataList_.size() >= 2) below = dataList_[dataList_.size() - 2]->SceneName();
    BeginProcess(std::move(below));
    co_await PauseWait();
    // A nested scene skips both disappear steps and goes straight to SceneWillUnload.
    if (!SceneNestable()) co_await DisappearTopScene();
    co_await RemoveAndUnloadScene(Peek());
    co_await AppearTopScene();
}

engine::Task<> SceneStack::PopAndPush(std::string sceneName, std::shared_ptr<SceneArguments> arguments) {
    BeginProcess(sceneName);
    co_await PauseWait();
    if (!dataList_.empty()) {
        // Runs whether or not scenes are nested, unlike in Push and Pop. The scene below stays as
        // it is while the new one loads, and gets its appear steps only if that load fails. On an
        // empty stack this works like Push.
        co_await DisappearTopScene();
        co_await RemoveAndUnloadScene(Peek());
    }
    int handle = co_await LoadScene(sceneName);
    co_await AddScene(handle, std::move(arguments));
    co_await AppearTopScene();
}

engine::Task<> SceneStack::Clear() {
    // An empty stack returns before BeginProcess, so listeners hear nothing.
    if (dataList_.empty()) co_return;
    BeginProcess(std::nullopt);
    co_await PauseWait();
    co_await DisappearTopScene();
    co_await RemoveAllScenes();
    // Called directly, since no top is left for AppearTopScene to show.
    EndProcess();
}

engine::Task<> SceneStack::ClearAndPush(std::string sceneName, std::shared_ptr<SceneArguments> arguments) {
    BeginProcess(sceneName);
    co_await PauseWait();
    // An empty stack is not a reason to return here, since the new scene must still be pushed. If
    // its load fails, the stack ends up empty and AppearTopScene only ends the change.
    if (!dataList_.empty()) {
        co_await DisappearTopScene();
        co_await RemoveAllScenes();
    }
    int handle = co_await LoadScene(sceneName);
    co_await AddScene(handle, std::move(arguments));
    co_await AppearTopScene();
}

}  // namespace game
