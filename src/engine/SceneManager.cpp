/*
 * Builds, lists, merges and unloads scenes by running registered builder functions against an
 * Engine, which holds the list of scenes. Immediate and delayed loads share BuildScene; the
 * delayed ones wrap it in an operation that is started through AsyncOperations and does its work
 * in Run. Where a builder or some frames come in between, scenes are kept as integer handles and
 * looked up again, so a scene that has gone gives null instead of a stale pointer. Handle 0 stands
 * for no scene.
 */
#include "engine/SceneManager.h"

#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

SceneRegistry& SceneRegistry::Instance() {
    static SceneRegistry registry;
    return registry;
}

void SceneRegistry::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

void SceneRegistry::Unregister(std::string_view name) {
    auto it = builders_.find(name);
    if (it != builders_.end()) builders_.erase(it);
}

bool SceneRegistry::Contains(std::string_view name) const { return builders_.find(name) != builders_.end(); }

// Points into the map: the result dangles once that name is unregistered, and registering the name
// again changes the function behind it.
const SceneRegistry::Builder* SceneRegistry::Find(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

namespace {

Scene* FindByHandle(const Engine& e, int handle) {
    if (handle == 0) return nullptr;
    for (auto& s : e.Scenes())
        if (s->handle() == handle) return s.get();
    return nullptr;
}

// Makes the scene and runs its builder with the scene active; the scene that was active before
// is active again afterwards (the first scene of all stays active). Returns the scene's handle.
int BuildScene(Engine& e, std::string_view name) {
    const SceneRegistry::Builder* found = SceneRegistry::Instance().Find(name);
    if (!found) {
        Log::Error("scene \"" + std::string(name) + "\" is not registered");
        return 0;
    }
    SceneRegistry::Builder build = *found;  // the builder may register scenes itself
    Scene* previous = e.GetActiveScene();
    // Kept as a handle because the builder can unload the previous scene, which would leave the
    // pointer dangling.
    int previousHandle = previous ? previous->handle() : 0;
    Scene* scene = e.CreateScene(std::string(name));
    int handle = scene->handle();
    e.SetActiveScene(scene);
    // An exception does not undo the load: the scene stays with the roots made so far, and its
    // handle is still returned.
    try {
        build(*scene);
    } catch (const std::exception& ex) {
        Log::Error("scene \"" + std::string(name) + "\" failed to build: " + ex.what());
    } catch (...) {
        Log::Error("scene \"" + std::string(name) + "\" failed to build");
    }
    if (Scene* before = FindByHandle(e, previousHandle)) e.SetActiveScene(before);
    return FindByHandle(e, handle) ? handle : 0;
}

}  // namespace

Scene* SceneLoadOperation::scene() const { return FindByHandle(engine_, handle_); }

bool SceneLoadOperation::Run() {
    handle_ = BuildScene(engine_, name_);
    return handle_ != 0;
}

bool SceneUnloadOperation::Run() {
    // Looked up when the operation runs, so a scene unloaded or merged away since the request
    // makes this return false.
    Scene* scene = FindByHandle(engine_, handle_);
    if (!scene) return false;
    engine_.DestroyScene(scene);
    return true;
}

Scene* SceneManager::LoadScene(std::string_view name) {
    ++loadCount_;
    return FindByHandle(engine_, BuildScene(engine_, name));
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, int frames) {
    ++loadCount_;
    auto op = std::make_shared<SceneLoadOperation>(engine_, std::string(name));
    return engine_.Get<AsyncOperations>().Start(op, frames);
}

std::shared_ptr<SceneUnloadOperation> SceneManager::UnloadSceneAsync(Scene* scene, int frames) {
    ++unloadCount_;
    // These values stay as they are when the scene is not loaded; Run then finds nothing for
    // handle 0 and returns false.
    int handle = 0;
    std::string name;
    if (IsLoaded(scene)) {
        handle = scene->handle();
        name = scene->name();
    } else {
        Log::Error("unloading a scene that is not loaded");
    }
    auto op = std::make_shared<SceneUnloadOperation>(engine_, handle, std::move(name));
    return engine_.Get<AsyncOperations>().Start(op, frames);
}

Scene* SceneManager::CreateScene(std::string name) { return engine_.CreateScene(std::move(name)); }

Scene* SceneManager::GetSceneAt(int index) const {
    const auto& scenes = engine_.Scenes();
    if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
    return scenes[static_cast<size_t>(index)].get();
}

Scene* SceneManager::GetSceneByHandle(int handle) const { return FindByHandle(engine_, handle); }

// Compares addresses only, so the scene is not dereferenced and may already have been destroyed.
bool SceneManager::IsLoaded(const Scene* scene) const {
    if (!scene) return false;
    for (auto& s : engine_.Scenes())
        if (s.get() == scene) return true;
    return false;
}

bool SceneManager::MergeScenes(Scene* source, Scene* destination) {
    if (!IsLoaded(source) || !IsLoaded(destination) || source == destination) {
        Log::Error("merging scenes that are not two loaded scenes");
        return false;
    }
    // Read before the merge, because source is no longer a scene afterwards.
    bool wasActive = engine_.GetActiveScene() == source;
    engine_.MergeScenes(source, destination);
    if (wasActive) engine_.SetActiveScene(destination);
    return true;
}

}  // namespace engine
