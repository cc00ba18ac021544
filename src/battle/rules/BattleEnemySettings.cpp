#include "battle/rules/BattleEnemySettings.h"

namespace game {

std::shared_ptr<BattleEnemySoldierSettings> BattleEnemySettings::FindEnemySoldierSettings(int stageEnemyID) const {
    for (const auto& s : soldierList)
        if (s && s->stageEnemyID == stageEnemyID) return s;
    return nullptr;
}

void to_json(nlohmann::ordered_json& j, const BattleEnemySettings& s) {
    j = nlohmann::ordered_json::object();
    to_json(j["soldierBase"], s.soldierBase);
    j["soldierList"] = detail::SoldierListToJson(s.soldierList);
}

void from_json(const nlohmann::ordered_json& j, BattleEnemySettings& s) { detail::SideFromJson(j, s.soldierBase, s.soldierList); }

}  // namespace game
