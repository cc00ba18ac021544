#pragma once
#include <vector>

#include "framework/JsonFields.h"

namespace game {

// What the barrack's settings take from the player's facilities and treasures (the game's treasure
// effect calculator answers these).
class IBarrackMoneyRules {
public:
    virtual ~IBarrackMoneyRules() = default;
    // The money maximum at factory level `upgrade` (1 = the level a battle starts with).
    virtual int GetMaxMoney(int upgrade) const = 0;
    // The income per second at factory level `upgrade`.
    virtual float GetIncreasingMoneyPerSeconds(int upgrade) const = 0;
    // The player's level of the money facility.
    virtual int GetMoneyFacilityValue() const = 0;
};

// The barrack of a battle as the battle settings hold it: the starting maximum and income and one
// row per factory upgrade.
class BattleBarrackSettings {
public:
    struct BarrackUpgradeSettings {
        int cost = 0;
        int maxMoney = 0;
        float increasingMoneyPerSeconds = 0;

        int Cost() const { return cost; }
        void SetCost(int value) { cost = value; }
        int MaxMoney() const { return maxMoney; }
        void SetMaxMoney(int value) { maxMoney = value; }
        float IncreasingMoneyPerSeconds() const { return increasingMoneyPerSeconds; }
        void SetIncreasingMoneyPerSeconds(float value) { increasingMoneyPerSeconds = value; }
        bool operator==(const BarrackUpgradeSettings&) const = default;

        API_FIELDS(BarrackUpgradeSettings, API_FIELD(cost), API_FIELD(maxMoney), API_FIELD(increasingMoneyPerSeconds))
    };

    // Level 1 from the rules, then rows k = 1 .. upgradableCount - 1, row k leading from level k to
    // k + 1 at the cost CalculateUpgradeCost(k, money facility level).
    void LoadFromDatabase(int upgradableCount, const IBarrackMoneyRules& rules);

    // upgrade x (facility level x 15 + 40).
    static int CalculateUpgradeCost(int upgrade, int moneyFacilityValue);

    int InitialMaxMoney() const { return initialMaxMoney; }
    void SetInitialMaxMoney(int value) { initialMaxMoney = value; }
    float InitialIncreasingMoneyPerSeconds() const { return initialIncreasingMoneyPerSeconds; }
    void SetInitialIncreasingMoneyPerSeconds(float value) { initialIncreasingMoneyPerSeconds = value; }
    const std::vector<BarrackUpgradeSettings>& UpgradeSettingsList() const { return upgradeSettingsList; }
    void SetUpgradeSettingsList(std::vector<BarrackUpgradeSettings> value) { upgradeSettingsList = std::move(value); }

    // The fields in their stored order, for the suspended battle's text.
    int initialMaxMoney = 0;
    float initialIncreasingMoneyPerSeconds = 0;
    std::vector<BarrackUpgradeSettings> upgradeSettingsList;

    API_FIELDS(BattleBarrackSettings, API_FIELD(initialMaxMoney), API_FIELD(initialIncreasingMoneyPerSeconds),
               API_FIELD(upgradeSettingsList))
};

}  // namespace game
