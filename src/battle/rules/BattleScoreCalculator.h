#pragma once

namespace game {

// The score of a win: every started thirtieth of a second of scaled battle time costs one point of
// the maximum.
class BattleScoreCalculator {
public:
    static constexpr int MaxScore = 10000;
    static constexpr float DeductionCoefficient = 30.0f;  // points per second

    BattleScoreCalculator() = delete;

    // max(0, MaxScore - ceil(time x DeductionCoefficient)), the product in single precision.
    static int Calculate(float time);
};

}  // namespace game
