/*
 * Sends the battle's draws through one replaceable global pointer. While it is null, the current
 * engine is looked up again at each draw, so a change of engine takes effect without installing
 * anything. Scoped installs each remember the pointer they replaced, so nested ones must end in
 * reverse order.
 */
#include "battle/engine/BattleRandom.h"

#include "engine/Engine.h"
#include "engine/Random.h"

namespace game {
namespace {
IBattleRandom* installed = nullptr;

// The default source: the generator of the engine that is current at the moment of the draw.
class CurrentEngineRandom : public IBattleRandom {
public:
    float Range(float minInclusive, float maxInclusive) override {
        return Generator().Range(minInclusive, maxInclusive);
    }
    int Range(int minInclusive, int maxExclusive) override { return Generator().Range(minInclusive, maxExclusive); }

private:
    static engine::Random& Generator() {
        if (engine::Engine::HasCurrent()) return engine::Engine::Current().random();
        // With no current engine, draws come from one generator shared by the process and created
        // on first use.
        static engine::Random fallback;
        return fallback;
    }
};
}  // namespace

float EngineBattleRandom::Range(float minInclusive, float maxInclusive) {
    return random_.Range(minInclusive, maxInclusive);
}

int EngineBattleRandom::Range(int minInclusive, int maxExclusive) { return random_.Range(minInclusive, maxExclusive); }

IBattleRandom& BattleRandom::Get() {
    static CurrentEngineRandom fallback;
    return installed ? *installed : fallback;
}

void BattleRandom::Use(IBattleRandom* source) { installed = source; }

ScopedBattleRandom::ScopedBattleRandom(IBattleRandom& source) : previous_(installed) { installed = &source; }

// A null previous_ brings the default source back.
ScopedBattleRandom::~ScopedBattleRandom() { installed = previous_; }

}  // namespace game
