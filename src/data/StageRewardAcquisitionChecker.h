#pragma once
#include <optional>
#include <vector>

#include "data/Enumerations.h"
#include "data/MasterStages.h"
#include "engine/DateTime.h"

namespace game {

// How often a stage reward group may drop: keeps the reward groups the player has received (from
// the clear-reward and enemy-reward logs) and tells whether a group may still drop under a drop
// limit. Clear rewards and enemy drops share one space of groups. The list reflects the logs as of
// the last ReloadData.
class StageRewardAcquisitionChecker {
public:
    // One received reward group.
    struct UserStageRewardData {
        int StageID = 0;
        int RewardContentGroupID = 0;
        engine::DateTime GotAt;
    };

    StageRewardAcquisitionChecker() = delete;

    // Reads the logs afresh: the clear rewards, then the enemy rewards, each in table order. A log
    // row whose reward (or whose reward's stage enemy) the master no longer has is left out.
    static void ReloadData();
    // Whether the group may drop on that stage now (now being the game's current time).
    // stageMapScheduleRecord is the schedule the stage is played under; OnceAtOpenPeriod counts
    // the groups received within its current opening, and without a schedule lets nothing drop.
    // An unknown limit lets nothing drop.
    static bool CanAcquire(int stageID, const StageMapSchedule* stageMapScheduleRecord, DropCountLimitType limitType,
                           int rewardContentGroupID, const engine::DateTime& now);

private:
    static inline std::optional<std::vector<UserStageRewardData>> data;
};

}  // namespace game
