#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

// The scenes a build knows, by name: each is made by a C++ function that creates the scene's root
// objects. While the function runs, the scene being built is the active scene, so objects it creates
// without a parent (GameObject::Create, Instantiate) become its roots. One registry per process.
class SceneRegistry {
public:
    using Builder = std::function<void(Scene& scene)>;

    static SceneRegistry& Instance();

    // Registers (or replaces) the builder of a scene.
    void Register(std::string name, Builder builder);
    void Unregister(std::string_view name);
    bool Contains(std::string_view name) const;
    const Builder* Find(std::string_view name) const;

private:
    std::map<std::string, Builder, std::less<>> builders_;
};

// A scene load that finishes on a later frame. scene() is the loaded scene once it has finished
// (null when the name is unknown or the scene has been unloaded since).
class SceneLoadOperation : public AsyncOperation {
public:
    SceneLoadOperation(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}
    const std::string& sceneName() const { return name_; }
    Scene* scene() const;
    int sceneHandle() const { return handle_; }

protected:
    bool Run() override;

private:
    Engine& engine_;
    std::string name_;
    int handle_ = 0;
};

// A scene unload that finishes on a later frame: the scene's objects are destroyed and it leaves the
// list of loaded scenes then.
class SceneUnloadOperation : public AsyncOperation {
public:
    SceneUnloadOperation(Engine& engine, int handle, std::string name)
        : engine_(engine), handle_(handle), name_(std::move(name)) {}
    const std::string& sceneName() const { return name_; }

protected:
    bool Run() override;

private:
    Engine& engine_;
    int handle_;
    std::string name_;
};

// Loading, listing, merging and unloading scenes. Loads are additive: a loaded scene is appended to
// the engine's list of scenes (load order), so the most recently loaded scene is the last one. The
// active scene does not change when a scene loads.
class SceneManager : public Service {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // Loads a registered scene now (the build's first scene is loaded so). Null when the name is
    // not registered.
    Scene* LoadScene(std::string_view name);
    // Starts an additive load that finishes on a later frame (`frames` frames on, at least 1). The
    // operation also finishes, without a scene, when the name is not registered (an error is logged).
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name, int frames = 1);
    // Starts an unload that finishes on a later frame. Unloading a scene that is not loaded finishes
    // without effect (an error is logged).
    std::shared_ptr<SceneUnloadOperation> UnloadSceneAsync(Scene* scene, int frames = 1);

    // An empty scene appended to the list (not made active).
    Scene* CreateScene(std::string name);
    Scene* GetActiveScene() const { return engine_.GetActiveScene(); }
    bool SetActiveScene(Scene* scene) { return engine_.SetActiveScene(scene); }

    int sceneCount() const { return static_cast<int>(engine_.Scenes().size()); }
    // The scene at a place of the list (load order); null outside the list.
    Scene* GetSceneAt(int index) const;
    // The loaded scene of that handle; null once it has been unloaded or merged away. Keep a handle,
    // not a Scene*, across frames.
    Scene* GetSceneByHandle(int handle) const;
    // The first loaded scene of that name.
    Scene* GetSceneByName(std::string_view name) const { return engine_.GetSceneByName(name); }
    bool IsLoaded(const Scene* scene) const;

    // Moves every root object of `source`, in order, to the end of `destination`'s roots; `source`
    // then stops being a scene. When `source` was the active scene, `destination` becomes it.
    bool MergeScenes(Scene* source, Scene* destination);

    // Counts of what has been asked, for tests and diagnostics.
    int loadCount() const { return loadCount_; }
    int unloadCount() const { return unloadCount_; }

private:
    Engine& engine_;
    int loadCount_ = 0;
    int unloadCount_ = 0;
};

}  // namespace engine
