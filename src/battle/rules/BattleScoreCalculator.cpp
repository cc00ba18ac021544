/*
 * Turns battle time into a score by subtracting a deduction that is rounded up.
 */
#include "battle/rules/BattleScoreCalculator.h"

#include <algorithm>
#include <cmath>

namespace game {

int BattleScoreCalculator::Calculate(float time) {
    float deduction = std::ceil(time * DeductionCoefficient);
    // Written negated so that NaN also returns 0 and no oversized value reaches the int cast.
    if (!(deduction < static_cast<float>(MaxScore))) return 0;
    return std::max(0, MaxScore - static_cast<int>(deduction));
}

}  // namespace game
