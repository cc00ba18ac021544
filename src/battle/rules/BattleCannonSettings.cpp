#include "battle/rules/BattleCannonSettings.h"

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
    if (auto it = j.find("power"); it != j.end() && !it->is_null()) s.power = it->get<int>();
    if (auto it = j.find("cooldownSeconds"); it != j.end() && !it->is_null()) s.cooldownSeconds = it->get<float>();
}

}  // namespace game
