#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Task.h"

namespace engine {

// A long-lived facility of the engine (input, device, settings, HTTP, ...), made on first use with
// the engine and destroyed with it, after every scene.
class Service {
public:
    virtual ~Service() = default;
};

// Where a frame hook runs within Engine::Step.
enum class FramePhase {
    Input,           // before anything else: queued touches and keys are dispatched
    PreUpdate,       // network polls, downloads
    PreTasks,        // after Update, before the tasks: asynchronous loads and unloads that finish, so
                     // that a task awaiting one resumes in the same frame, before anything it loaded starts
    PostUpdate,      // after Update and the tasks: animators, skeletons, tweens, particles, audio
    PostLateUpdate,  // after LateUpdate: layout, rendering records
    EndOfFrame,      // after the end-of-frame tasks
};

// The world and its frame loop. One engine per process (tests make one per test); the last one
// made is Engine::Current().
//
// Step(dt) runs one frame in this order:
//   1. time: frame count + 1, unscaled delta = dt, delta = dt * time scale, times advance
//   2. Input hooks
//   3. PreUpdate hooks
//   4. Start of every active, enabled component that has not started (objects made before this step)
//   5. Update of every active, enabled, started component, in the order they were added
//   6. PreTasks hooks
//   7. tasks: those waiting for the next frame, a condition, seconds or another task, in start order
//   8. PostUpdate hooks
//   9. LateUpdate of every active, enabled, started component
//  10. PostLateUpdate hooks
//  11. end-of-frame tasks
//  12. EndOfFrame hooks
//  13. destruction of the objects marked by Destroy
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Read at every turn of a frame: inline, the failure out of line.
    static Engine& Current() {
        if (!current_) [[unlikely]]
            NoCurrent();
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }

    void Step(float dt);
    // Steps n frames of dt each.
    void Run(int frames, float dt);

    // Time.
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s; }
    float time() const { return static_cast<float>(time_); }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    double timeAsDouble() const { return time_; }
    double unscaledTimeAsDouble() const { return unscaledTime_; }
    float realtimeSinceStartup() const { return static_cast<float>(unscaledTime_); }
    long long frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int vSyncCount() const { return vSyncCount_; }
    void SetVSyncCount(int n) { vSyncCount_ = n; }

    // Whether the application is in the background. The platform (the executable, or a test) reports
    // each change; at a change every active and enabled component is told at once, through
    // OnApplicationPause, in the order the components were added.
    bool isApplicationPaused() const { return applicationPaused_; }
    void SetApplicationPaused(bool paused);

    // The wall clock (now, in UTC). Tests set their own.
    DateTime Now() const { return wallClock_ ? wallClock_() : DateTime::SystemNow(); }
    void SetWallClock(std::function<DateTime()> clock) { wallClock_ = std::move(clock); }

    Random& random() { return random_; }

    // Scenes, in load order. The engine starts with none; an object made while no scene is active
    // makes an active scene named "Untitled".
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    Scene* CreateScene(std::string name);
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetActiveScene() const { return activeScene_; }
    bool SetActiveScene(Scene* scene);
    // Destroys the scene's objects now and removes it from the list.
    void DestroyScene(Scene* scene);
    // Moves a root object into another scene.
    void MoveGameObjectToScene(GameObject* g, Scene* scene);
    // Moves every root of `source` to the end of `destination` and removes `source`.
    void MergeScenes(Scene* source, Scene* destination);
    // The scene of objects that survive the unloading of scenes.
    Scene* DontDestroyOnLoadScene();
    void DontDestroyOnLoad(GameObject* g);

    // Loaded objects: the first active component of a type, or all of them.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* s : AllScenes())
            for (auto& root : s->roots_)
                if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* s : AllScenes())
            for (auto& root : s->roots_) {
                auto part = root->GetComponentsInChildren<T>(includeInactive);
                out.insert(out.end(), part.begin(), part.end());
            }
        return out;
    }
    // The loaded scenes and then the scene of objects that survive unloading.
    std::vector<Scene*> AllScenes() const;
    // Whether the object stands in one of this engine's scenes.
    bool Holds(const GameObject* g) const;
    // An active root-or-descendant object by name.
    GameObject* Find(std::string_view name) const;

    // Tasks without an owner live until they end.
    TaskHandle StartTask(Task<> task, Component* owner = nullptr);
    // Told when a started task ends with an exception, after the error is logged: the task's owner
    // (null for a task without one, or whose owner is gone) and the exception's text. One handler;
    // an empty one removes it.
    using TaskFailureHandler = std::function<void(Component* owner, const std::string& what)>;
    void SetTaskFailureHandler(TaskFailureHandler handler) { taskFailureHandler_ = std::move(handler); }

    // Services.
    template <class T>
    T& Get() {
        const size_t slot = ServiceSlot<T>();
        if (slot < services_.size() && services_[slot]) [[likely]]
            return *static_cast<T*>(services_[slot]);
        return Make<T>(slot);
    }
    template <class T>
    bool Has() const {
        const size_t slot = ServiceSlot<T>();
        return slot < services_.size() && services_[slot];
    }

    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // Bookkeeping used by objects and components.
    void RegisterComponent(Component* c);
    void NoteComponentDestroyed() { ++destroyedComponents_; }
    void MarkForDestroy(Object* o);
    void RegisterWait(detail::TaskRecord* r);
    GameObject* AdoptTemplate(std::unique_ptr<GameObject> g);
    std::unique_ptr<GameObject> ReleaseTemplate(GameObject* g);
    bool InEndOfFramePhase() const { return inEndOfFrame_; }

private:
    static Engine* current_;
    [[noreturn]] static void NoCurrent();
    void RunHooks(FramePhase phase);
    void WalkPhase(int phase);
    void ResumeTasks(bool endOfFrame);
    void Resume(const std::shared_ptr<detail::TaskRecord>& r);
    void DestroyMarked();

    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    double time_ = 0, unscaledTime_ = 0;
    long long frameCount_ = 0;
    bool applicationPaused_ = false;
    int targetFrameRate_ = -1, vSyncCount_ = 1;
    std::function<DateTime()> wallClock_;
    Random random_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    std::unique_ptr<Scene> dontDestroyScene_;
    int nextSceneHandle_ = 1;
    std::vector<std::unique_ptr<GameObject>> templates_;

    std::vector<Ref<Component>> components_;
    // What the phases of a frame walk: the components that are active and enabled and still have
    // something to do there (not started yet; an Update or LateUpdate that is not the empty one),
    // each list in the order the components were added. A component joins a list when it becomes
    // active and enabled, in its place; it leaves at the end of a walk once it is gone, inactive,
    // started, or found to have nothing to do there. A walk visits those added before it began,
    // each as it stands when its turn comes, as a walk over all components would.
    enum Phase { kStart = 0, kUpdate = 1, kLateUpdate = 2 };
    // A component in a phase list; its destruction clears the pointer (see Unlist). Its object is
    // kept beside it for the walk's reading ahead only (the object of a component never changes).
    struct Listed {
        unsigned long long order;
        Component* component;
        const GameObject* object;
    };
    struct PhaseList {
        std::vector<Listed> items;
        size_t cursor = 0;  // the place the running walk is at
        bool walking = false;
    };
    PhaseList phases_[3];
    unsigned long long lastOrder_ = 0;
    size_t destroyedComponents_ = 0;  // components destroyed since components_ was last tidied

public:
    // A component that may have become active and enabled takes its place in the phase lists that
    // want it (done by the life-cycle calls).
    void Enlist(Component* c);
    // A component being destroyed leaves the phase lists it stands in.
    void Unlist(Component* c);

private:
    static bool Wanted(const Component* c, int phase);
    std::vector<Ref<Object>> toDestroy_;
    std::vector<std::shared_ptr<detail::TaskRecord>> waiting_;
    bool inEndOfFrame_ = false;
    TaskFailureHandler taskFailureHandler_;

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    std::vector<std::pair<int, std::function<void()>>> hookRun_;  // RunHooks' list, kept for its room
    int nextHookId_ = 1;

    // The services by a number given to each service type on its first use in the process: a
    // lookup is an index, as the many lookups of a frame want.
    static size_t NextServiceSlot();
    // The first use of a service: made and kept (out of line, so that a look-up stays small).
    template <class T>
    [[gnu::noinline]] T& Make(size_t slot) {
        auto s = std::make_unique<T>(*this);
        T* raw = s.get();
        if (services_.size() <= slot) services_.resize(slot + 1, nullptr);
        services_[slot] = raw;
        serviceOrder_.push_back(std::move(s));
        return *raw;
    }
    template <class T>
    static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }
    std::vector<void*> services_;
    std::vector<std::unique_ptr<Service>> serviceOrder_;
    Engine* previous_ = nullptr;
};

// Frame time of the current engine, for code that reads it like a global.
struct Time {
    static float deltaTime() { return Engine::Current().deltaTime(); }
    static float unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
    static float time() { return Engine::Current().time(); }
    static float unscaledTime() { return Engine::Current().unscaledTime(); }
    static float realtimeSinceStartup() { return Engine::Current().realtimeSinceStartup(); }
    static float timeScale() { return Engine::Current().timeScale(); }
    static void SetTimeScale(float s) { Engine::Current().SetTimeScale(s); }
    static long long frameCount() { return Engine::Current().frameCount(); }
};

template <class T>
    requires std::derived_from<T, Component>
T* Instantiate(const T* original, Transform* parent) {
    const GameObject* src = original->gameObject();
    const auto& comps = src->Components();
    size_t index = 0;
    for (; index < comps.size(); ++index)
        if (comps[index].get() == original) break;
    GameObject* clone = Instantiate(src, parent);
    return clone && index < clone->Components().size() ? dynamic_cast<T*>(clone->Components()[index].get())
                                                       : nullptr;
}

}  // namespace engine
