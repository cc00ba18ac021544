#pragma once
#include <memory>
#include <vector>

#include "battle/rules/BattleSoldierSettings.h"

namespace game {

// The enemy side of a battle: its base and its units, identified by their stage-enemy ids.
class BattleEnemySettings {
public:
    BattleSoldierBaseSettings soldierBase;
    std::vector<std::shared_ptr<BattleEnemySoldierSettings>> soldierList;

    // The first unit with that stageEnemyID, or null.
    std::shared_ptr<BattleEnemySoldierSettings> FindEnemySoldierSettings(int stageEnemyID) const;

    // The stage's enemy base and its stage enemies by priority, scaled by the stage level's strength
    // percent; a form that only appears by reincarnation is not dispatchable. Stage enemies whose
    // enemy has no row are left out.
    void LoadFromDatabase(int stageID, int stageLevel);

    API_FIELDS(BattleEnemySettings, API_FIELD(soldierBase), API_FIELD(soldierList))
};

}  // namespace game
