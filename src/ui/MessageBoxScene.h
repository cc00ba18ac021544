#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// What the message-box scene takes from the layers above it. Only the debug tools of a developer build
// fill it, at start-up; a default build leaves it empty, and the scene then has no box gallery.
struct MessageBoxSceneServices {
    // Builds the template of the box gallery (GameObject::CreateTemplate; its root carries the gallery).
    std::function<engine::GameObject*()> BuildGalleryTemplate;

    // The services in force.
    static MessageBoxSceneServices& Installed();
};

// The content of the message-box overlay scene "MessageBox" and of the templates of the general box
// kinds.
//
// The scene: one UI root "MessageBox" with the canvas, the scene settings, MessageBoxSceneController
// and MessageBoxManager; below it, in drawing order, "DebugUI" (the parent of the box gallery, whose
// template the scene is given only when MessageBoxSceneServices builds one),
// "BoxRoot" (the manager's root: the dim background "Background" with its full-screen button and
// tutorial hole, then the boxes) and "TutorialArrow".
//
// The templates ("resources:///MessageBox/<kind>") keep their root inactive. Each is a frame with the
// cancel button "×" at its top right, the title area "TitleRoot" with the label "Title", and the
// message label "Message"; the kinds add the button "Button", the row "Buttons" with the hidden
// template button "ButtonTemplate", the image group "ImageGroup" with the image "Image", or the
// scrolling label "ScrollText". A button's label is the text "Label" below it.
struct MessageBoxScene {
    static constexpr const char* SceneName = "MessageBox";
    static constexpr const char* TemplateFolder = "resources:///MessageBox/";
    // The box gallery that the scene shows when it is the first scene, built by
    // MessageBoxSceneServices::BuildGalleryTemplate.
    static constexpr const char* GalleryTemplatePath = "resources:///Debug/MessageBoxSceneDebug";

    // Registers the templates of the general kinds and the gallery's path with the resource registry,
    // and the scene with the scene registry.
    static void Register();

    // The templates that the scene's manager is given, in order: the general kinds, then those added.
    static std::vector<std::string> TemplatePaths();
    // A box template of another library (its root carrying its box component) for the manager of every
    // later load of the scene.
    static void AddTemplatePath(std::string resourcePath);
};

}  // namespace game
