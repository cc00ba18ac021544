#include "battle/rules/BattleBarrackSettingsLoader.h"

#include "battle/rules/BattleConsts.h"
#include "battle/rules/SettingsJson.h"
#include "data/TreasureEffectCalculator.h"

namespace game {

using settings_json::Json;
using settings_json::Put;
using settings_json::Take;

int TreasureEffectBarrackMoneyRules::GetMaxMoney(int upgrade) const { return TreasureEffectCalculator::GetMaxMoney(upgrade); }

float TreasureEffectBarrackMoneyRules::GetIncreasingMoneyPerSeconds(int upgrade) const {
    return TreasureEffectCalculator::GetIncreasingMoneyPerSeconds(upgrade);
}

int TreasureEffectBarrackMoneyRules::GetMoneyFacilityValue() const {
    return TreasureEffectCalculator::GetFacilityValue(FacilityType::Money);
}

void LoadBarrackSettingsFromDatabase(BattleBarrackSettings& settings, const BattleConsts& consts) {
    settings.LoadFromDatabase(consts.barrack.upgradableCount, TreasureEffectBarrackMoneyRules{});
}

void to_json(Json& j, const BattleBarrackSettings::BarrackUpgradeSettings& s) {
    j = Json::object();
    Put(j, "cost", s.cost);
    Put(j, "maxMoney", s.maxMoney);
    Put(j, "increasingMoneyPerSeconds", s.increasingMoneyPerSeconds);
}

void from_json(const Json& j, BattleBarrackSettings::BarrackUpgradeSettings& s) {
    Take(j, "cost", s.cost);
    Take(j, "maxMoney", s.maxMoney);
    Take(j, "increasingMoneyPerSeconds", s.increasingMoneyPerSeconds);
}

void to_json(Json& j, const BattleBarrackSettings& s) {
    j = Json::object();
    Put(j, "initialMaxMoney", s.initialMaxMoney);
    Put(j, "initialIncreasingMoneyPerSeconds", s.initialIncreasingMoneyPerSeconds);
    settings_json::PutValues(j, "upgradeSettingsList", s.upgradeSettingsList);
}

void from_json(const Json& j, BattleBarrackSettings& s) {
    Take(j, "initialMaxMoney", s.initialMaxMoney);
    Take(j, "initialIncreasingMoneyPerSeconds", s.initialIncreasingMoneyPerSeconds);
    settings_json::TakeValues(j, "upgradeSettingsList", s.upgradeSettingsList);
}

}  // namespace game
