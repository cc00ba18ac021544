/*
 * Connects the barrack settings to the player's data by passing them money rules that forward each
 * question to TreasureEffectCalculator.
 */
#include "battle/rules/BattleBarrackSettingsLoader.h"

#include "battle/rules/BattleConsts.h"
#include "data/TreasureEffectCalculator.h"

namespace game {

int TreasureEffectBarrackMoneyRules::GetMaxMoney(int upgrade) const { return TreasureEffectCalculator::GetMaxMoney(upgrade); }

float TreasureEffectBarrackMoneyRules::GetIncreasingMoneyPerSeconds(int upgrade) const {
    return TreasureEffectCalculator::GetIncreasingMoneyPerSeconds(upgrade);
}

int TreasureEffectBarrackMoneyRules::GetMoneyFacilityValue() const {
    return TreasureEffectCalculator::GetFacilityValue(FacilityType::Money);
}

void LoadBarrackSettingsFromDatabase(BattleBarrackSettings& settings, const BattleConsts& consts) {
    // The rules object is a temporary that dies with this statement, so it serves only during the
    // load.
    settings.LoadFromDatabase(consts.barrack.upgradableCount, TreasureEffectBarrackMoneyRules{});
}

}  // namespace game
