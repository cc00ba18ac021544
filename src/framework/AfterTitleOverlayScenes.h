#pragma once
#include <string>
#include <vector>

namespace game {

// The overlay scenes pushed once after the title, built by code and registered with the scene
// registry:
//
// "BluredScreenCapturer" (BluredScreenCapturerSceneController): the UI root "BluredScreenCapturer"
//   with its canvas; the capture object "BluredScreen" is made under it when the scene loads. The
//   build also provides the application's blur shader "Hidden/StaticBlur".
// "Tooltip" (TooltipSceneController): the UI root "Tooltip" with its canvas; below it the nine anchors
//   "CenterAnchor", "TopLeftAnchor", ... "BottomRightAnchor" at the centre, corners and edge middles
//   of the screen, then the tooltip "Tooltip" (frame image) with its icon "Icon", title "Title" and
//   message "Message". Nothing in it takes touches.
// "PopUI" (PopUISceneController, PopUIManager): the UI root "PopUI" with its canvas and raycaster;
//   below it the transparent full-screen click catcher "ClickCheck" and then "Root", the parent of the
//   pop-ups, so that a pop-up is drawn, and touched, over the catcher.
//
// None of them keeps touches from the scenes below on its own: only the click catcher does, while a
// pop-up is shown.
struct AfterTitleOverlayScenes {
    // Registers the three scenes.
    static void Register();

    // The templates that the pop-up scene's manager is given, in order.
    static std::vector<std::string> PopUITemplatePaths();
    // A pop-up template of another library (its root carrying its PopUI component) for the manager of
    // every later load of the pop-up scene.
    static void AddPopUITemplatePath(std::string resourcePath);
};

}  // namespace game
