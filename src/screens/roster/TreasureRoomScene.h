#pragma once

namespace game {

// Builds the scene "TreasureRoom": the head with the chapter name, the progress and four effect
// tabs, the pager of 1200-wide pages with eight stage lines each, and the two arrows.
struct TreasureRoomScene {
    static constexpr int TabCount = 4;
    static constexpr int StageSlotCount = 8;

    static void Register();
};

}  // namespace game
