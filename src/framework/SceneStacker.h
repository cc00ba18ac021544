#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/Task.h"
#include "framework/SceneArguments.h"
#include "framework/SceneStack.h"
#include "framework/SceneStackSettings.h"
#include "framework/SingletonComponent.h"

namespace game {

// What the stacker asks of the layers above it: the handler told of the first failure of each stacked
// scene, filled by SceneFailureBox::Install(). Left empty, the failure is only logged.
struct SceneStackerServices {
    std::function<void(const SceneFailure&)> SceneFailureHandler;

    // The services in force.
    static SceneStackerServices& Installed() {
        static SceneStackerServices services;
        return services;
    }
};

// The application's scene manager and main loop. It reads the stack settings, makes the two cameras of
// the user interface, makes the numbered stacks on first use and starts the scene the application was
// launched with. Every frame it updates the scenes of all stacks from the highest number down and
// offers the back key to the stacks in the same order until one takes it; after every stack change
// it re-sorts all canvases so that higher stacks draw over lower ones and only the scenes at and above
// the first touch-blocking scene receive touches.
//
// The operations come in two forms: Push, Pop, PopAndPush, Clear and ClearAndPush run as a task owned
// by the stacker (they go on when the caller's scene is unloaded by them); the ...Coroutine forms run
// in the caller's task. Each operation's first step runs at once. Every query and operation that takes
// a stack number makes an empty stack of that number when there is none yet.
//
// A stacked scene that fails does not leave a frozen screen: a life-cycle step or a frame's update
// that throws is caught by its stack, and from Initialize on a task that ends with an exception is
// traced to the stacked scene that holds the task's owner. The first failure of each stacked scene goes
// to SceneStackerServices::SceneFailureHandler, which the layers above fill in with the way out (a box,
// the title).
class SceneStacker : public SingletonComponent<SceneStacker> {
    ENGINE_COMPONENT(SceneStacker)

    SceneStacker() = default;
    // A copy (an instance of a template) starts without stacks, cameras or settings.
    SceneStacker(const SceneStacker& other) : SingletonComponent<SceneStacker>(other) {}

    // Start-up of the stacker; its steps are listed in SceneStacker.cpp.
    engine::Task<> Initialize(const SceneStackSettings* settings);

    void Push(std::string sceneName, std::shared_ptr<SceneArguments> arguments = nullptr);
    engine::Task<> PushCoroutine(std::string sceneName, std::shared_ptr<SceneArguments> arguments = nullptr);
    void Pop(int stackNumber);
    engine::Task<> PopCoroutine(int stackNumber);
    void PopAndPush(std::string sceneName, std::shared_ptr<SceneArguments> arguments = nullptr);
    engine::Task<> PopAndPushCoroutine(std::string sceneName, std::shared_ptr<SceneArguments> arguments = nullptr);
    void Clear(int stackNumber);
    engine::Task<> ClearCoroutine(int stackNumber);
    void ClearAndPush(std::string sceneName, std::shared_ptr<SceneArguments> arguments = nullptr);
    engine::Task<> ClearAndPushCoroutine(std::string sceneName, std::shared_ptr<SceneArguments> arguments = nullptr);

    int GetSceneCount(int stackNumber);
    std::shared_ptr<SceneStackData> Peek(int stackNumber);
    // True when a scene of that name is on any stack.
    bool HasLoaded(std::string_view sceneName) const;
    void PauseSceneStack(int stackNumber);
    void ResumeSceneStack(int stackNumber);
    bool IsSceneStackPausing(int stackNumber);
    // True while any stack is between the begin and the end of an operation (nested changes of other
    // stacks included); asked at the moment it matters, never kept.
    bool IsAnyStackInProcessOfStacking() const;

    // The first controller of type T: stacks by descending number, each from the bottom up.
    template <class T>
    T* FindSceneController() const {
        for (const auto& stack : stacks_)
            for (const auto& data : stack->DataToArray())
                if (auto* t = dynamic_cast<T*>(data->SceneController())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindSceneControllers() const {
        std::vector<T*> found;
        for (const auto& stack : stacks_)
            for (const auto& data : stack->DataToArray())
                if (auto* t = dynamic_cast<T*>(data->SceneController())) found.push_back(t);
        return found;
    }

    // Highest stack number first.
    const std::vector<std::shared_ptr<SceneStack>>& Stacks() const { return stacks_; }
    // The settings given to Initialize; null before.
    const SceneStackSettings* Settings() const { return settings_.get(); }
    engine::Camera* UICamera() const { return uiCamera_.Get(); }
    engine::Camera* ClearCamera() const { return clearCamera_.Get(); }

    // (stack number, last scene name, next scene name), raised inside the stack's begin.
    engine::Event<int, std::optional<std::string>, std::optional<std::string>> OnBeginStackChanging;
    // (stack number), raised at the end of a change, after the canvases were re-sorted.
    engine::Event<int> OnEndStackChanging;

    // Sorts every stacked scene's canvases, switches their raycasters by the blocking scenes and hands
    // each scene's base order to its order setters. Runs at the end of every stack change and when a
    // scene's BlockRaycast changes, never per frame.
    void UpdateCanvases();

protected:
    void Update() override;

private:
    std::shared_ptr<SceneStack> GetStack(int stackNumber);
    // Null, with an error in the log, when no setting lists the scene.
    std::shared_ptr<SceneStack> GetStack(std::string_view sceneName);
    std::shared_ptr<SceneStack> MakeStack(int stackNumber, const SceneStackSetting* setting);
    void CreateCameras();
    // A task that ended with an exception: reported as the failure of the stacked scene that holds its
    // owner, if any does.
    void OnTaskFailed(engine::Component* owner, const std::string& what);

    std::vector<std::shared_ptr<SceneStack>> stacks_;
    std::shared_ptr<SceneStackSettings> settings_;
    engine::Ref<engine::Camera> clearCamera_;
    engine::Ref<engine::Camera> uiCamera_;
};

}  // namespace game
