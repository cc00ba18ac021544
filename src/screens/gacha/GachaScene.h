#pragma once

namespace game {

// The gacha lobby's scene file: registers the scene "Gacha" and hands the detail box's template to the
// message-box scene (call it before that scene loads).
struct GachaScene {
    static void Register();
};

}  // namespace game
