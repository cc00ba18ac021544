/*
 * Fills the cannon's power and charge time from TreasureEffectCalculator, replacing both earlier
 * values.
 */
#include "battle/rules/BattleCannonSettings.h"

#include "data/TreasureEffectCalculator.h"

namespace game {

void BattleCannonSettings::LoadFromDatabase() {
    power = TreasureEffectCalculator::GetCannonPower();
    cooldownSeconds = TreasureEffectCalculator::GetCannonCooldown();
}

}  // namespace game
