#include "battle/engine/Range.h"

#include "battle/engine/BattleRandom.h"
#include "battle/engine/BattleText.h"

namespace game {

float Range::Random() const { return BattleRandom::Range(min, max); }

std::string Range::ToString() const { return "min=" + BattleFloatText(min) + " ~ max=" + BattleFloatText(max); }

}  // namespace game
