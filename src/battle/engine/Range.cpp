/*
 * Draws go through BattleRandom, so an installed source also decides the times of random
 * cooldowns.
 */
#include "battle/engine/Range.h"

#include "battle/engine/BattleRandom.h"
#include "engine/TextFormat.h"

namespace game {

float Range::Random() const { return BattleRandom::Range(min, max); }

std::string Range::ToString() const { return engine::Format("min={0} ~ max={1}", min, max); }

}  // namespace game
