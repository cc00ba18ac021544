/*
 * Joins the player's reward logs with the master tables into one shared in-memory list of stage,
 * reward group and time, and answers drop-limit questions from it. The first CanAcquire call fills
 * the list and later calls reuse it, so a log row written afterwards counts only once ReloadData
 * runs again.
 */
#include "data/StageRewardAcquisitionChecker.h"

#include <algorithm>
#include <unordered_map>

#include "data/DatabaseAccess.h"
#include "data/UserTables.h"

namespace game {

namespace {

// Takes the rows by value so that they can be moved into the index. For duplicate ids the first
// row wins, because try_emplace leaves an existing entry alone.
template <class T>
std::unordered_map<int, T> ById(std::vector<T> rows) {
    std::unordered_map<int, T> index;
    for (T& row : rows) index.try_emplace(row.id, std::move(row));
    return index;
}

}  // namespace

void StageRewardAcquisitionChecker::ReloadData() {
    if (!data) data.emplace();
    data->clear();

    auto clearRewards = ById(DatabaseAccess::SelectFrom<StageClearReward>().ToList());
    for (const UserStageClearReward& row : DatabaseAccess::SelectFrom<UserStageClearReward>()) {
        auto reward = clearRewards.find(row.stage_clear_reward_id);
        if (reward == clearRewards.end()) continue;
        data->push_back({reward->second.stage_id, reward->second.reward_content_group_id, row.got_at});
    }

    auto enemyRewards = ById(DatabaseAccess::SelectFrom<StageEnemyReward>().ToList());
    auto stageEnemies = ById(DatabaseAccess::SelectFrom<StageEnemy>().ToList());
    // An enemy drop reaches its stage in two steps: the log row names the reward, and the reward
    // names the stage enemy, whose row holds stage_id.
    for (const UserStageEnemyReward& row : DatabaseAccess::SelectFrom<UserStageEnemyReward>()) {
        auto reward = enemyRewards.find(row.stage_enemy_reward_id);
        if (reward == enemyRewards.end()) continue;
        auto enemy = stageEnemies.find(reward->second.stage_enemy_id);
        if (enemy == stageEnemies.end()) continue;
        data->push_back({enemy->second.stage_id, reward->second.reward_content_group_id, row.got_at});
    }
}

bool StageRewardAcquisitionChecker::CanAcquire(int stageID, const StageMapSchedule* stageMapScheduleRecord,
                                               DropCountLimitType limitType, int rewardContentGroupID,
                                               const engine::DateTime& now) {
    if (!data) ReloadData();
    if (limitType == DropCountLimitType::NoLimit) return true;

    std::vector<const UserStageRewardData*> received;
    for (const UserStageRewardData& entry : *data)
        if (entry.RewardContentGroupID == rewardContentGroupID) received.push_back(&entry);

    switch (limitType) {
        case DropCountLimitType::OnceAtWhole:
            return received.empty();
        case DropCountLimitType::OnceAtStage:
            // A group received on stage 3 may still drop on stage 4 under this limit, but not on
            // stage 3 again.
            return std::none_of(received.begin(), received.end(),
                                [&](const UserStageRewardData* entry) { return entry->StageID == stageID; });
        case DropCountLimitType::OnceAtOpenPeriod:
            if (!stageMapScheduleRecord) return false;
            // CanOpen is asked about the time of receipt, not about the present moment.
            return std::none_of(received.begin(), received.end(), [&](const UserStageRewardData* entry) {
                return stageMapScheduleRecord->CanOpen(entry->GotAt, now);
            });
        default:
            return false;
    }
}

}  // namespace game
