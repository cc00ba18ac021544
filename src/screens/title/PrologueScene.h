#pragma once

namespace game {

// The prologue screen "Prologue" (PrologueSceneController), built by code and registered with the scene
// registry: the UI root "Prologue" with its canvas, raycaster and layer wishes (none of the shared
// layers), and below it the full-screen button "Button".
struct PrologueScene {
    static void Register();
};

}  // namespace game
