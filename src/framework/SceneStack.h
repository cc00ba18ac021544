#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Task.h"
#include "framework/SceneArguments.h"
#include "framework/SceneController.h"
#include "framework/SceneStackSettings.h"

namespace game {

class OrderInLayerSetter;

// A stacked scene that went wrong: one of its life-cycle steps or its frame's update threw, or a task
// owned by one of its components ended with an exception. `what` names the step (or "task") and the
// exception's text.
struct SceneFailure {
    int stackNumber = 0;
    std::string sceneName;
    std::string what;
};

// A canvas of a stacked scene with the sorting order the scene gave it.
struct CanvasData {
    engine::Ref<engine::Canvas> Canvas;
    int OriginalSortingOrder = 0;
};

// The record of one stacked scene. What it lists (controller, canvases, raycasters, order setters) is
// captured once, when the scene is added to its stack.
class SceneStackData {
public:
    // Null once the scene has been unloaded.
    engine::Scene* Scene() const;
    int SceneHandle() const { return sceneHandle_; }
    const std::string& SceneName() const { return sceneName_; }
    // The first controller on the scene's roots (each root with its descendants, in the engine's order).
    game::SceneController* SceneController() const { return controller_.Get(); }
    // Whether the scene's root objects are active; false when the record is made.
    bool IsActive() const { return isActive_; }
    const std::vector<CanvasData>& CanvasDatas() const { return canvasDatas_; }
    // Every graphic raycaster on those canvases and below them, canvas by canvas.
    const std::vector<engine::Ref<engine::GraphicRaycaster>>& GraphicRaycasters() const { return raycasters_; }
    // Every order setter on the controller's object and below it, inactive ones included.
    const std::vector<engine::Ref<OrderInLayerSetter>>& OrderInLayerSetters() const { return setters_; }

    // Sets IsActive and every root object of the scene active or inactive.
    void SetActive(bool active);
    // Whether a failure of the scene has been reported (only the first one is).
    bool HasFailed() const { return failed_; }

    // The record of a loaded scene; assigns the controller's arguments (the given set, or a new empty
    // one). Null when the scene carries no controller.
    static std::shared_ptr<SceneStackData> Make(engine::Scene& scene, std::shared_ptr<SceneArguments> arguments);

private:
    friend class SceneStack;

    int sceneHandle_ = 0;
    std::string sceneName_;
    engine::Ref<game::SceneController> controller_;
    bool isActive_ = false;
    bool failed_ = false;
    std::vector<CanvasData> canvasDatas_;
    std::vector<engine::Ref<engine::GraphicRaycaster>> raycasters_;
    std::vector<engine::Ref<OrderInLayerSetter>> setters_;
};

// One numbered layer of scenes, the last one on top. It changes only through its operations, each a
// task that loads and unloads scenes additively, (de)activates their objects and calls the
// controllers' life-cycle steps in a fixed order, framed by OnBeginStackChanging and
// OnEndStackChanging:
//
//   Push(name)         begin(top, name); pause wait; [plain] disappear top; load; add; appear top
//   Push(scene)        begin(top, scene); pause wait; deactivate scene; [plain] disappear top; add; appear
//   Pop()              empty: nothing. begin(top, below top); pause wait; [plain] disappear top;
//                      remove and unload top; appear top (only the end when none is left)
//   PopAndPush(name)   begin(top, name); pause wait; [not empty] disappear top, remove and unload it;
//                      load; add; appear top
//   Clear()            empty: nothing. begin(top, null); pause wait; disappear top; remove and unload
//                      the top until empty; end
//   ClearAndPush(name) begin(top, name); pause wait; [not empty] disappear top, remove and unload the
//                      top until empty; load; add; appear top
//
// where
//   begin       InProcessOfStacking = true, OnBeginStackChanging(top's name or null, next or null)
//   pause wait  while IsPausing, checked once a frame (only here)
//   load        additive load of the scene; its roots deactivated, its listed canvases disabled
//   add         record appended (the new top, inactive); source scenes loaded and merged in;
//               SceneDidLoad
//   disappear   SceneWillDisappear; roots deactivated; SceneDidDisappear
//   appear      SceneWillAppear; roots activated; end; SceneDidAppear (empty stack: only end)
//   end         InProcessOfStacking = false, OnEndStackChanging
//   remove      record taken off; SceneWillUnload; unload (awaited); unused assets released
//
// Each life-cycle step runs only when the controller's switch for it is on. Operations are not queued
// against each other. A scene that cannot be loaded, or that carries no controller, is not stacked:
// the error is logged and the change ends with whatever top is left appearing again. A step that
// throws ends there: the error is logged, the operation goes on with its next step, and the scene's
// failure is reported (ReportFailure); a SceneUpdate that throws is reported the same way.
class SceneStack {
public:
    // A stack that no setting describes is a plain stack of that number.
    SceneStack(int stackNumber, const SceneStackSetting* setting);
    SceneStack(const SceneStack&) = delete;
    SceneStack& operator=(const SceneStack&) = delete;

    int StackNumber() const { return stackNumber_; }
    bool SceneNestable() const { return setting_ && setting_->sceneNestable; }
    const std::optional<SceneStackSetting>& Setting() const { return setting_; }

    // The top record, or null when the stack is empty.
    std::shared_ptr<SceneStackData> Peek() const;
    // The records, bottom first.
    std::vector<std::shared_ptr<SceneStackData>> DataToArray() const { return dataList_; }
    int DataCount() const { return static_cast<int>(dataList_.size()); }

    // True from the begin of an operation until its end.
    bool InProcessOfStacking() const { return inProcessOfStacking_; }
    // While true, an operation that has just begun waits before its first step.
    bool IsPausing() const { return isPausing_; }
    void SetIsPausing(bool pausing) { isPausing_ = pausing; }

    // (last scene name, next scene name); either may be null.
    engine::Event<std::optional<std::string>, std::optional<std::string>> OnBeginStackChanging;
    engine::Event<> OnEndStackChanging;

    // Nothing while an operation is in progress or the stack is empty; otherwise SceneUpdate of the top
    // scene (plain) or of every scene from the bottom up (nestable).
    void UpdateScenes(float deltaTime);
    // The top scene's answer (plain); on a nestable stack the first active scene from the bottom up that
    // takes it. Offered also while an operation is in progress.
    bool InputAndroidBackKey();

    engine::Task<> Push(std::string sceneName, std::shared_ptr<SceneArguments> arguments = nullptr);
    // For a scene the engine has already loaded (the one the application starts with).
    engine::Task<> Push(engine::Scene* scene, std::shared_ptr<SceneArguments> arguments = nullptr);
    engine::Task<> Pop();
    engine::Task<> PopAndPush(std::string sceneName, std::shared_ptr<SceneArguments> arguments = nullptr);
    engine::Task<> Clear();
    engine::Task<> ClearAndPush(std::string sceneName, std::shared_ptr<SceneArguments> arguments = nullptr);

    // Logs the failure of a scene of this stack and, the first time for that record, hands it to the
    // stacker's failure handler (SceneStacker::SceneFailureHandler).
    void ReportFailure(const std::shared_ptr<SceneStackData>& data, const std::string& what);

private:
    // Runs one life-cycle step of the record's controller; an exception ends the step and is reported.
    engine::Task<> RunStep(std::shared_ptr<SceneStackData> data, const char* stepName,
                           engine::Task<> (SceneController::*step)());
    void RunUpdate(const std::shared_ptr<SceneStackData>& data, float deltaTime);

    void BeginProcess(std::optional<std::string> nextSceneName);
    engine::Task<> PauseWait();
    void EndProcess();
    // The handle of the loaded scene, its roots deactivated; 0 when it could not be loaded.
    engine::Task<int> LoadScene(std::string sceneName);
    static void InactivateScene(engine::Scene& scene);
    engine::Task<> AddScene(int sceneHandle, std::shared_ptr<SceneArguments> arguments);
    engine::Task<> DisappearTopScene();
    engine::Task<> AppearTopScene();
    engine::Task<> RemoveAndUnloadScene(std::shared_ptr<SceneStackData> data);
    engine::Task<> RemoveAllScenes();

    int stackNumber_;
    std::optional<SceneStackSetting> setting_;
    std::vector<std::shared_ptr<SceneStackData>> dataList_;
    bool inProcessOfStacking_ = false;
    bool isPausing_ = false;
};

}  // namespace game
