#pragma once
#include <memory>
#include <vector>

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

    // The base after the facilities and treasures, and the selected party ("SelectedPartyNumber") in
    // place order under the stage level's dispatch condition, each member at its level + plus
    // followed by the forms it reincarnates into. Members whose follower row is missing are left out.
    void LoadFromDatabase(int stageID, int stageLevel);
    // One follower unit at that level from the master row, with the treasure effects applied; null
    // when the follower has no row.
    static std::shared_ptr<BattleFollowerSoldierSettings> LoadSoldier(int followerID, int level);

    API_FIELDS(BattleFollowerSettings, API_FIELD(soldierBase), API_FIELD(soldierList))
};

}  // namespace game
