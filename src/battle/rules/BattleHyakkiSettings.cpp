#include "battle/rules/BattleHyakkiSettings.h"

#include <memory>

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
    if (auto it = j.find("executable"); it != j.end() && !it->is_null()) s.executable = it->get<bool>();
    if (auto it = j.find("duration"); it != j.end() && !it->is_null()) s.duration = it->get<float>();
    if (auto it = j.find("requiredMoonStamina"); it != j.end() && !it->is_null())
        s.requiredMoonStamina = it->get<int>();
}

}  // namespace game
