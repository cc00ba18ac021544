#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Task.h"
#include "framework/ComponentBase.h"
#include "framework/SceneArguments.h"

namespace game {

class SceneUISettings;

// The one controller of a scene. The scene stacks drive a scene only through it: they call its
// life-cycle steps in a fixed order (see SceneStack), give it the frame time while it is in front and
// offer it the back key. Each step runs only when its switch (the property of the same name ending in
// "Enabled") reads true at the moment the step would run; a subclass that overrides a step also
// overrides its switch. The stack waits for each step's task to end before its next step.
class SceneController : public ComponentBase {
public:
    // The arguments the scene was stacked with: the very set the caller passed, or a new empty one.
    // Never null once the scene is on a stack.
    const std::shared_ptr<SceneArguments>& Arguments() const { return arguments_; }
    void SetArguments(std::shared_ptr<SceneArguments> arguments) { arguments_ = std::move(arguments); }

    // The scene's UI settings, on the controller's own object (looked up once, again only when the
    // kept one has been destroyed).
    SceneUISettings* UISettings();

    // Scenes whose objects are merged into this scene when it is added to a stack.
    virtual std::vector<std::string> SourceSceneNames() const { return {}; }

    virtual bool SceneDidLoadEnabled() const { return false; }
    virtual bool SceneWillAppearEnabled() const { return false; }
    virtual bool SceneDidAppearEnabled() const { return false; }
    virtual bool SceneWillDisappearEnabled() const { return false; }
    virtual bool SceneDidDisappearEnabled() const { return false; }
    virtual bool SceneWillUnloadEnabled() const { return false; }

    // Each frame while the scene is in front and its stack is not changing.
    virtual void SceneUpdate(float deltaTime) { (void)deltaTime; }

    // Once per stay on a stack, after the scene was loaded, deactivated and made the top record.
    virtual engine::Task<> SceneDidLoad() { co_return; }
    // Before the scene becomes the active top of its stack.
    virtual engine::Task<> SceneWillAppear() { co_return; }
    // After the scene was activated and its stack's change has ended.
    virtual engine::Task<> SceneDidAppear() { co_return; }
    // Before the scene, as top of its stack, is covered or removed (still active).
    virtual engine::Task<> SceneWillDisappear() { co_return; }
    // Right after the scene was deactivated.
    virtual engine::Task<> SceneDidDisappear() { co_return; }
    // After the scene's record left its stack, before the scene is unloaded.
    virtual engine::Task<> SceneWillUnload() { co_return; }

    // The device's back key reached this scene; true when it was handled (the dispatch ends).
    virtual bool InputAndroidBackKey() { return false; }

private:
    std::shared_ptr<SceneArguments> arguments_;
    engine::Ref<SceneUISettings> uiSettings_;
};

}  // namespace game
