/*
 * Derives a battle's barrack settings, starting values and upgrade rows, from the money rules.
 */
#include "battle/engine/BattleBarrackSettings.h"

namespace game {

int BattleBarrackSettings::CalculateUpgradeCost(int upgrade, int moneyFacilityValue) {
    return upgrade * (moneyFacilityValue * 15 + 40);
}

void BattleBarrackSettings::LoadFromDatabase(int upgradableCount, const IBarrackMoneyRules& rules) {
    initialMaxMoney = rules.GetMaxMoney(1);
    initialIncreasingMoneyPerSeconds = rules.GetIncreasingMoneyPerSeconds(1);
    upgradeSettingsList.clear();
    int facility = rules.GetMoneyFacilityValue();
    // A count of 3 at facility level 1 gives two rows costing 55 and 110; a count of 1 or less
    // leaves the list empty.
    for (int k = 1; k < upgradableCount; ++k) {
        BarrackUpgradeSettings row;
        row.cost = CalculateUpgradeCost(k, facility);
        row.maxMoney = rules.GetMaxMoney(k + 1);
        row.increasingMoneyPerSeconds = rules.GetIncreasingMoneyPerSeconds(k + 1);
        upgradeSettingsList.push_back(row);
    }
}

}  // namespace game
