#pragma once
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "engine/Transform.h"
#include "framework/SceneController.h"
#include "ui/ImageWormhole.h"
#include "ui/MessageBoxManager.h"
#include "ui/TutorialArrow.h"

namespace game {

// The controller of the message-box overlay scene, a required scene that stays loaded for the life
// of the process. It keeps the dim background directly beneath the forefront box (so it dims every
// older box and the scenes below while the forefront box stays bright), turns a tap on the background
// and the back key into the cancelling of the forefront box, and offers the background, its tutorial
// hole and the tutorial arrow to tutorials and web-view dialogs.
class MessageBoxSceneController : public SceneController {
    ENGINE_COMPONENT(MessageBoxSceneController)

    // All set in the scene.
    engine::Ref<MessageBoxManager> manager;
    // The dim background: a child of the box root, a sibling of the boxes.
    engine::Ref<engine::GameObject> background;
    // The full-screen button on the background.
    engine::Ref<engine::Button> backgroundButton;
    engine::Ref<ImageWormhole> backgroundWormhole;
    engine::Ref<game::TutorialArrow> tutorialArrow;
    // The parent and the template of the box gallery, shown only when this scene is the first scene; a
    // default build gives no template (MessageBoxSceneServices), and there is no gallery.
    engine::Ref<engine::Transform> debugUIRoot;
    engine::Ref<engine::GameObject> debugTemplate;

    engine::GameObject* Background() const { return background.Get(); }
    ImageWormhole* BackgroundWormhole() const { return backgroundWormhole.Get(); }
    game::TutorialArrow* TutorialArrow() const { return tutorialArrow.Get(); }

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneWillUnloadEnabled() const override { return true; }

    // The gallery when the scene is the initial scene; the background, hole and arrow hidden; the
    // background tap wired; the manager initialised; OnMessageBoxesChanged subscribed.
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneWillUnload() override;

    // No box open: false, the key goes on to the stacks below. Otherwise the forefront box is
    // cancelled when it is cancelable (silently), else its back-key action runs when it has one; the
    // key is taken (true) in every case.
    bool InputAndroidBackKey() override;

    // Shows the background while a box is open and places it directly beneath the forefront box.
    void OnMessageBoxesChanged();

private:
    void OnBackgroundTapped();

    int changedHandler = 0;
};

}  // namespace game
