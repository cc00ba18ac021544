#pragma once

namespace game {

// The home screen's scenes: "Home" (stack 2) and the room behind it, "HomeBackground" (stack 1).
struct HomeScene {
    // Registers both scenes with the scene registry.
    static void Register();
};

}  // namespace game
