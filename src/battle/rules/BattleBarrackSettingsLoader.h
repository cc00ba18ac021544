#pragma once
#include "battle/engine/BattleBarrackSettings.h"

namespace game {

class BattleConsts;

// The barrack's money rules as the player's facilities and collected treasures give them
// (TreasureEffectCalculator).
class TreasureEffectBarrackMoneyRules : public IBarrackMoneyRules {
public:
    int GetMaxMoney(int upgrade) const override;
    float GetIncreasingMoneyPerSeconds(int upgrade) const override;
    int GetMoneyFacilityValue() const override;
};

// The barrack of a battle from the player's data: level 1 and the constants' number of levels.
void LoadBarrackSettingsFromDatabase(BattleBarrackSettings& settings, const BattleConsts& consts);

}  // namespace game
