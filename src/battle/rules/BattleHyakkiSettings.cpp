/*
 * Fills in the settings of a battle's special from the player's moon stamina and the treasure
 * effects.
 */
#include "battle/rules/BattleHyakkiSettings.h"

#include <memory>

#include "data/TreasureEffectCalculator.h"
#include "data/UserTables.h"

namespace game {

void BattleHyakkiSettings::LoadFromDatabase() {
    requiredMoonStamina = kRequiredMoonStamina;
    std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
    // Without a playing status the special is not executable.
    executable = status && status->CalculatedMoonStamina() >= requiredMoonStamina;
    duration = TreasureEffectCalculator::GetHyakkiDuration();
}

}  // namespace game
