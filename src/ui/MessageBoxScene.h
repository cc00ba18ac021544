#pragma once
#include <string>
#include <vector>

namespace game {

// The content of the message-box overlay scene "MessageBox" and of the templates of the general box
// kinds.
//
// The scene: one UI root "MessageBox" with the canvas, the scene settings, MessageBoxSceneController
// and MessageBoxManager; below it, in drawing order, "DebugUI" (the parent of the box gallery),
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
    // The box gallery that the scene shows when it is the first scene.
    static constexpr const char* GalleryTemplatePath = "resources:///Debug/MessageBoxSceneDebug";

    // Registers the templates of the general kinds and the gallery with the resource registry, and the
    // scene with the scene registry.
    static void Register();

    // The templates that the scene's manager is given, in order: the general kinds, then those added.
    static std::vector<std::string> TemplatePaths();
    // A box template of another library (its root carrying its box component) for the manager of every
    // later load of the scene.
    static void AddTemplatePath(std::string resourcePath);
};

}  // namespace game
