#pragma once
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/rules/BattleSoldierSettings.h"

namespace game {

// The player's side of a battle: its base and its units, in list order (a reincarnated form follows
// the form it comes from).
class BattleFollowerSettings {
public:
    BattleSoldierBaseSettings soldierBase;
    std::vector<std::shared_ptr<BattleFollowerSoldierSettings>> soldierList;

    // The first unit with that settingsID, or null.
    std::shared_ptr<BattleFollowerSoldierSettings> FindFollowerSoldierSettings(int settingsID) const;
};

// The enemy side of a battle: its base and its units, identified by their stage-enemy ids.
class BattleEnemySettings {
public:
    BattleSoldierBaseSettings soldierBase;
    std::vector<std::shared_ptr<BattleEnemySoldierSettings>> soldierList;

    // The first unit with that stageEnemyID, or null.
    std::shared_ptr<BattleEnemySoldierSettings> FindEnemySoldierSettings(int stageEnemyID) const;
};

void to_json(nlohmann::ordered_json& j, const BattleFollowerSettings& s);
void from_json(const nlohmann::ordered_json& j, BattleFollowerSettings& s);
void to_json(nlohmann::ordered_json& j, const BattleEnemySettings& s);
void from_json(const nlohmann::ordered_json& j, BattleEnemySettings& s);

}  // namespace game
