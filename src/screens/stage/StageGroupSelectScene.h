#pragma once

namespace game {

// Registers the scene "StageGroupSelect": the map list screen's objects, wired to its controller.
class StageGroupSelectScene {
public:
    static void Register();
};

}  // namespace game
