#include "battle/rules/BattleCannonSettings.h"

#include "battle/rules/SettingsJson.h"
#include "data/TreasureEffectCalculator.h"

namespace game {

void BattleCannonSettings::LoadFromDatabase() {
    power = TreasureEffectCalculator::GetCannonPower();
    cooldownSeconds = TreasureEffectCalculator::GetCannonCooldown();
}

void to_json(nlohmann::ordered_json& j, const BattleCannonSettings& s) {
    j = nlohmann::ordered_json::object();
    j["power"] = s.power;
    j["cooldownSeconds"] = s.cooldownSeconds;
}

void from_json(const nlohmann::ordered_json& j, BattleCannonSettings& s) {
    settings_json::Take(j, "power", s.power);
    settings_json::Take(j, "cooldownSeconds", s.cooldownSeconds);
}

}  // namespace game
