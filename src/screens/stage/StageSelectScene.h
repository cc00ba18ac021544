#pragma once

namespace game {

// Registers the scene "StageSelect": the stage-select screen's objects, wired to its controller.
class StageSelectScene {
public:
    static void Register();
};

}  // namespace game
