#pragma once

namespace game {

// The draw scene's file: registers the scene "GachaDirection".
struct GachaDirectionScene {
    static void Register();
};

}  // namespace game
