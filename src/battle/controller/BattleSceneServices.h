#pragma once
#include <functional>

#include "engine/Task.h"
#include "engine/Transform.h"

namespace game {

// What the battle scene needs of screens above it: installed at start-up by their owners; a part left
// empty does nothing.
struct BattleSceneServices {
    // Plays the ending movie of a stage map ("resources:///Theater/Contents/StageMapMovie_{0:D3}" with
    // the ending's id) under `parent`, the player able to skip it; ends when it has been played or
    // skipped. Installed by the theater. Left empty, the ending counts as seen and is not played.
    std::function<engine::Task<>(engine::Transform* parent, int endingID)> PlayEndingMovie;

    static BattleSceneServices& Installed() {
        static BattleSceneServices services;
        return services;
    }
};

}  // namespace game
