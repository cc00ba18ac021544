#pragma once
#include "engine/Random.h"

namespace game {

// The random source of the two pools: where a figure stands, waits and goes, whether it is mirrored,
// and the draws of a material synthesis. Tests seed it (Source().InitState(seed)) to know the draws.
struct PoolRandom {
    static engine::Random& Source() {
        static engine::Random random(0x9001u);
        return random;
    }
};

}  // namespace game
