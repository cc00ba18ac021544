#include "battle/rules/BattleHyakkiSettings.h"

#include <memory>

#include "battle/rules/SettingsJson.h"
#include "data/TreasureEffectCalculator.h"
#include "data/UserTables.h"

namespace game {

void BattleHyakkiSettings::LoadFromDatabase() {
    requiredMoonStamina = kRequiredMoonStamina;
    std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
    executable = status && status->CalculatedMoonStamina() >= requiredMoonStamina;
    duration = TreasureEffectCalculator::GetHyakkiDuration();
}

void to_json(nlohmann::ordered_json& j, const BattleHyakkiSettings& s) {
    j = nlohmann::ordered_json::object();
    j["executable"] = s.executable;
    j["duration"] = s.duration;
    j["requiredMoonStamina"] = s.requiredMoonStamina;
}

void from_json(const nlohmann::ordered_json& j, BattleHyakkiSettings& s) {
    settings_json::Take(j, "executable", s.executable);
    settings_json::Take(j, "duration", s.duration);
    settings_json::Take(j, "requiredMoonStamina", s.requiredMoonStamina);
}

}  // namespace game
