#pragma once

namespace game {

// The full screen "Battle", built by code: the controller with its black cover, the battle's world
// (the battle, the game-side soldier manager with the content's body and base templates, the camera,
// the effect pools, the cannon's shot, the sniper's figure and bullet, the special's troop, the
// director), the HUD and the two end screens, every canvas sorted by the stacker.
class BattleScene {
public:
    // Registers the scene (and the templates and content types it is built from) by name.
    static void Register();
};

}  // namespace game
