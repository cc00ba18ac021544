#pragma once

namespace game {

// The present chance's scene file: registers the scene "PresentChance".
struct PresentChanceScene {
    static void Register();
};

}  // namespace game
