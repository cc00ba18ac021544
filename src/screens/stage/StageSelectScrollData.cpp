/*
 * Fills in the part of a carousel entry that depends on the player: the progress row, its reward
 * and encounter logs, the award grade and the reward to recommend. SyncData in the carousel calls
 * SyncUserData first, then sorts the stage's rewards, and calls CheckRecommendedReward last,
 * because that one works on the finished entry.
 */
#include "screens/stage/StageSelectScrollData.h"

#include <algorithm>

#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "engine/Log.h"
#include "screens/stage/StageSelectData.h"

namespace game {
namespace {

// A database failure is logged and leaves the rows gathered so far, possibly none, so callers
// treat a failed read like an absence of rows.
template <class T, class Pred>
std::vector<T> SelectWhere(Pred pred) {
    std::vector<T> rows;
    try {
        for (T& row : DatabaseAccess::SelectFrom<T>().ToList())
            if (pred(row)) rows.push_back(std::move(row));
    } catch (const DatabaseException& e) {
        engine::Log::Warning(std::string("StageSelectScrollData: ") + e.what());
    }
    return rows;
}

}  // namespace

int StageSelectScrollData::ScoreRewardIndex() const {
    if (recordStageScoreRewards.empty() || !recordUserStage) return 0;
    const auto reached = std::count_if(recordStageScoreRewards.begin(), recordStageScoreRewards.end(),
                                       [this](const StageScoreReward& reward) {
                                           // An uncleared row reaches nothing, whatever its score.
                                           // With rewards at 1000 and 5000, a cleared score of
                                           // 3000 reaches one of two and gives 1; exactly 5000
                                           // reaches both and gives 2.
                                           return recordUserStage->is_cleared &&
                                                  reward.score <= recordUserStage->high_score;
                                       });
    return reached == static_cast<long>(recordStageScoreRewards.size()) ? 2 : 1;
}

void StageSelectScrollData::SyncUserData(int stageLevel, int stageMapScheduleID) {
    const int stageID = StageID();
    std::vector<UserStage> rows = SelectWhere<UserStage>([&](const UserStage& row) {
        return row.stage_id == stageID && row.stage_level == stageLevel && row.stage_map_schedule_id == stageMapScheduleID;
    });
    // Without a progress row the fields stay as they are. SyncData calls this on a newly built
    // entry, so they are then all empty.
    if (rows.empty()) return;
    recordUserStage = rows.front();
    const int recordID = recordUserStage->record_id;
    // For an uncleared row the three reward logs stay without a value, which differs from a
    // cleared row whose logs were read and hold no rows.
    if (recordUserStage->is_cleared) {
        recordUserScoreRewards = SelectWhere<UserStageScoreReward>(
            [recordID](const UserStageScoreReward& row) { return row.user_stage_record_id == recordID; });
        recordUserClearRewards = SelectWhere<UserStageClearReward>(
            [recordID](const UserStageClearReward& row) { return row.user_stage_record_id == recordID; });
        recordUserEnemyRewards = SelectWhere<UserStageEnemyReward>(
            [recordID](const UserStageEnemyReward& row) { return row.user_stage_record_id == recordID; });
    }
    recordUserEnemyEncounters = SelectWhere<UserStageEnemyEncounter>(
        [recordID](const UserStageEnemyEncounter& row) { return row.user_stage_record_id == recordID; });
}

void StageSelectScrollData::CheckRecommendedReward(const StageSelectData& selectData) {
    // The old result is dropped before any early return; -1 marks the score or percentage that is
    // not in use.
    recommendedRewardContent.reset();
    recommendedRewardScore = -1;
    recommendedRewardPrecent = -1;
    const StageClearReward* clearCandidate = nullptr;
    // The first feature reward wins. SyncData has sorted the list by percentage, so this is the
    // feature reward with the lowest one; the score list below works alike.
    for (const StageClearReward& reward : recordStageClearRewards)
        if (reward.is_feature) {
            clearCandidate = &reward;
            break;
        }
    const StageScoreReward* scoreCandidate = nullptr;
    for (const StageScoreReward& reward : recordStageScoreRewards)
        if (reward.is_feature) {
            scoreCandidate = &reward;
            break;
        }
    if (!clearCandidate && !scoreCandidate) return;
    std::vector<RewardContent> contents = SelectWhere<RewardContent>([](const RewardContent& row) {
        return row.content_type == ContentType::Follower || row.content_type == ContentType::Item;
    });
    std::stable_sort(contents.begin(), contents.end(),
                     [](const RewardContent& a, const RewardContent& b) { return a.priority < b.priority; });
    // Gives the lowest-priority-number follower or item of the group. A group holding neither
    // gives no content, yet the score or percentage set beside it stays.
    auto contentOf = [&contents](int groupID) -> std::optional<RewardContent> {
        for (const RewardContent& content : contents)
            if (content.group_id == groupID) return content;
        return std::nullopt;
    };
    // The clear reward comes first; the score reward is tried when there is no feature clear
    // reward or it has been acquired.
    if (clearCandidate && !selectData.CheckClearRewardAcquired(*this, *clearCandidate)) {
        recommendedRewardPrecent = clearCandidate->percent;
        recommendedRewardContent = contentOf(clearCandidate->reward_content_group_id);
    } else if (scoreCandidate && !selectData.CheckScoreRewardAcquired(*this, scoreCandidate)) {
        recommendedRewardScore = scoreCandidate->score;
        recommendedRewardContent = contentOf(scoreCandidate->reward_content_group_id);
    }
}

}  // namespace game
