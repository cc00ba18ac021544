#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "data/UserTables.h"
#include "engine/DateTime.h"

namespace game {

class BattleSceneSettings;
class RewardDetail;

// Writes a battle into the player's tables: at its beginning the start log, the suspension and the
// player's row of the stage; at its end, in one transaction, everything it pays and spends by the way
// it ended, and the end log. Nothing is paid or spent at the beginning.
class BattleDataUpdater {
public:
    // A fresh battle has no start log yet (0); a resumed or declined stored battle has its stored id.
    BattleDataUpdater(std::shared_ptr<const BattleSceneSettings> settings, int logRecordID);

    // A fresh battle: logs the start and, on a stage that allows continuing, stores it as suspended.
    // Then makes the player's row of the stage, level and schedule when there is none.
    void UpdateForBattleBegin();

    // The settlement, in one transaction (experience, stamina, items, the stage row, encounters,
    // rewards, the special, missions, end log); after the commit the drop limits are read again, the
    // stored battle is removed and the reports are sent. A failure rolls the whole settlement back and
    // leaves the stored battle in place; the result tells whether it was committed.
    bool UpdateForBattleEnd(StageEndStatus status, float time, int score, bool didExecuteHyakki,
                            const std::vector<int>& encounteredStageEnemyIDs);

    int LogRecordID() const { return logRecordID; }
    const std::optional<UserStage>& TargetUserStageRecord() const { return targetUserStageRecord; }

    // Items are spent on a retire only after more than this many seconds of scaled battle time.
    static constexpr float RetireItemSpendingSeconds = 10.0f;

private:
    const std::optional<UserStage>& FindTargetUserStage();
    UserStage& EnsureTargetUserStage(const engine::DateTime& now);
    void Settle(StageEndStatus status, float time, int score, bool didExecuteHyakki,
                const std::vector<int>& encounteredStageEnemyIDs, int& spentStamina);
    void SpendItems();
    void SaveStageClear(int score);
    void SaveEncounteredEnemies(const std::vector<int>& ids);
    void GiveScoreRewards(int score, const engine::DateTime& now);
    void GiveEnemyRewards(const engine::DateTime& now);
    void GiveClearRewards(const engine::DateTime& now);
    void GiveFinalStageRewards();
    void GiveRewardContent(const RewardDetail& detail);
    void SendReports(StageEndStatus status);

    std::shared_ptr<const BattleSceneSettings> settings;
    int logRecordID = 0;
    std::optional<UserStage> targetUserStageRecord;
};

}  // namespace game
