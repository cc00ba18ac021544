#include "battle/rules/BattleFollowerSettings.h"

namespace game {

std::shared_ptr<BattleFollowerSoldierSettings> BattleFollowerSettings::FindFollowerSoldierSettings(int settingsID) const {
    for (const auto& s : soldierList)
        if (s && s->settingsID == settingsID) return s;
    return nullptr;
}

void to_json(nlohmann::ordered_json& j, const BattleFollowerSettings& s) {
    j = nlohmann::ordered_json::object();
    to_json(j["soldierBase"], s.soldierBase);
    j["soldierList"] = detail::SoldierListToJson(s.soldierList);
}

void from_json(const nlohmann::ordered_json& j, BattleFollowerSettings& s) {
    detail::SideFromJson(j, s.soldierBase, s.soldierList);
}

}  // namespace game
