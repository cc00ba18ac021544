/*
 * Records a battle in the player's tables when it begins and settles it when it ends. The player's
 * row of the stage is looked up once and cached in targetUserStageRecord, which the settlement
 * steps change and use as the key of encounter and reward rows. UpdateForBattleEnd runs Settle in
 * one transaction and restores the in-memory state if that throws. Work that must not happen for a
 * battle that was rolled back, such as deleting the stored battle and sending reports, follows the
 * commit.
 */
#include "battle/rules/BattleDataUpdater.h"

#include <algorithm>
#include <exception>

#include "battle/rules/BattleLogger.h"
#include "battle/rules/BattleRulesServices.h"
#include "battle/rules/BattleSceneSettings.h"
#include "battle/rules/RecordLookup.h"
#include "battle/rules/SuspendedBattle.h"
#include "data/DatabaseAccess.h"
#include "data/MasterStages.h"
#include "data/Prefs.h"
#include "data/StageRewardAcquisitionChecker.h"
#include "data/TreasureEffectCalculator.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/RealTime.h"

namespace game {
namespace {

// Inserts the player's row of the reward row, or gives the existing one the new time.
template <class Row, class Match>
void RecordGot(int userStageRecordID, int rewardID, const engine::DateTime& now, Match matches,
               void (*fill)(Row&, int)) {
    // The stage row and the reward ID together identify a record, so getting the same reward again
    // only moves got_at and adds no second row.
    std::optional<Row> row = records::First<Row>([&](const Row& r) {
        return r.user_stage_record_id == userStageRecordID && matches(r, rewardID);
    });
    if (row) {
        row->got_at = now;
        records::UpdateOrThrow(*row);
        return;
    }
    Row fresh;
    fresh.user_stage_record_id = userStageRecordID;
    // The reward ID column has a different name in each table, so the caller supplies the code
    // that writes it, just as it supplies the comparison.
    fill(fresh, rewardID);
    fresh.got_at = now;
    records::InsertOrThrow(fresh);
}

// Collects each ID once, in order of first appearance, and skips null entries: details with IDs 7,
// 7, 3 give 7, 3. Several details may belong to one reward, which needs a single record.
template <class T>
std::vector<int> DistinctInOrder(const std::vector<std::shared_ptr<T>>& details, int T::*id) {
    std::vector<int> ids;
    for (const auto& detail : details)
        if (detail && std::find(ids.begin(), ids.end(), (*detail).*id) == ids.end()) ids.push_back((*detail).*id);
    return ids;
}

}  // namespace

BattleDataUpdater::BattleDataUpdater(std::shared_ptr<const BattleSceneSettings> settings_, int logRecordID_)
    : settings(std::move(settings_)), logRecordID(logRecordID_) {}

// Caches only a row that was found. While there is none, each call searches again, so a row
// created later is still picked up.
const std::optional<UserStage>& BattleDataUpdater::FindTargetUserStage() {
    if (!targetUserStageRecord) {
        const BattleStageSettings& stage = settings->stage;
        targetUserStageRecord = records::First<UserStage>([&](const UserStage& u) {
            return u.stage_id == stage.id && u.stage_level == stage.level &&
                   u.stage_map_schedule_id == stage.stageMapScheduleID;
        });
    }
    return targetUserStageRecord;
}

// Gives the cached row, creating it with an uncleared state if needed. The reference points into
// targetUserStageRecord, so changes made through it change the cache.
UserStage& BattleDataUpdater::EnsureTargetUserStage(const engine::DateTime& now) {
    if (!FindTargetUserStage()) {
        UserStage row;
        row.stage_id = settings->stage.id;
        row.stage_level = settings->stage.level;
        row.stage_map_schedule_id = settings->stage.stageMapScheduleID;
        row.treasure_status = TreasureStatus::Not;
        row.is_cleared = false;
        row.clear_count = 0;
        row.reset_at = now;
        // The score and the category are set by the first clear.
        row.high_score = 0;
        row.stage_category = StageCategory{};
        // Inside the settlement a failed insert has to throw, or the transaction would commit
        // without the row that the other records refer to. At the battle's beginning there may be
        // no transaction to roll back.
        if (DatabaseAccess::IsInTransaction())
            records::InsertOrThrow(row);
        else
            DatabaseAccess::Insert(row);
        // Cached after the insert, so the copy holds the row as the insert left it.
        targetUserStageRecord = row;
    }
    return *targetUserStageRecord;
}

void BattleDataUpdater::UpdateForBattleBegin() {
    // A resumed battle arrives with its log ID, so it gets no second start log and its stored
    // state is not written over.
    if (logRecordID == 0) {
        logRecordID = BattleLogger::LogBegin(*settings);
        if (settings->stage.canContinue) SuspendedBattle::Set(logRecordID, *settings);
    }
    // An existing row ends the work here, so the tutorial step below is reported only when the row
    // has just been made.
    if (FindTargetUserStage()) return;
    EnsureTargetUserStage(RealTime::Now());
    if (settings->stage.stageCategory == StageCategory::Main && !Stage::HasClearMainStageMap() &&
        Stage::GetStageIndexInStageMap(settings->stage.id) == 1) {
        if (const auto& track = BattleRulesServices::Installed().TrackTutorial) track(17);
    }
}

bool BattleDataUpdater::UpdateForBattleEnd(StageEndStatus status, float time, int score, bool didExecuteHyakki,
                                           const std::vector<int>& encounteredStageEnemyIDs) {
    // A rollback undoes the tables but not this object, so the row is copied before Settle changes
    // it.
    std::optional<UserStage> before = targetUserStageRecord;
    try {
        DatabaseAccess::RunInTransaction([&] {
            int spent = 0;
            Settle(status, time, score, didExecuteHyakki, encounteredStageEnemyIDs, spent);
            // A write of the rules that found the database locked wrote nothing: nothing of the
            // settlement may stay then.
            if (DatabaseAccess::IsLocked()) throw DatabaseException("the database was locked during the settlement");
        });
    } catch (const std::exception& failure) {
        engine::Log::Error(engine::Format("the battle of start log {0} was not settled: {1}", logRecordID, failure.what()));
        // Without this, a clear that raised clear_count from 3 to 4 would leave 4 in memory after
        // the rollback, and a second attempt would store 5. A row inserted by the failed
        // settlement is also forgotten.
        targetUserStageRecord = before;
        // The shared status was changed in memory by the same steps and has to match the tables
        // again.
        UserPlayingStatus::ReselectShared();
        return false;
    }
    StageRewardAcquisitionChecker::ReloadData();
    // The stored battle goes only after the commit, because after a failure it is what remains of
    // the battle.
    SuspendedBattle::Delete();
    SendReports(status);
    return true;
}

// Chooses by the ending what is paid and spent. Only a clear costs stamina and pays rewards; a
// failure still spends the items, and a retire does so after a time limit. It must run inside the
// transaction, since a step that throws relies on the caller's rollback to undo the earlier ones.
void BattleDataUpdater::Settle(StageEndStatus status, float time, int score, bool didExecuteHyakki,
                               const std::vector<int>& encounteredStageEnemyIDs, int& spentStamina) {
    // One time is taken for the whole settlement, so all reward records of a clear carry the same
    // got_at.
    engine::DateTime now = RealTime::Now();
    spentStamina = 0;
    switch (status) {
        case StageEndStatus::Cleared:
            // This comes first because the steps below dereference the cached row without testing
            // it.
            EnsureTargetUserStage(now);
            UserPlayingStatus::IncreaseExperience(settings->reward.experience, LoggedSceneType::Stage);
            if (std::shared_ptr<UserPlayingStatus> playing = UserPlayingStatus::Shared()) {
                playing->AddStamina(-settings->stage.stamina);
                // Stays 0 when there is no shared status, so the progress hook hears only of
                // stamina that was really charged.
                spentStamina = settings->stage.stamina;
            }
            SpendItems();
            SaveStageClear(score);
            SaveEncounteredEnemies(encounteredStageEnemyIDs);
            GiveScoreRewards(score, now);
            GiveEnemyRewards(now);
            GiveClearRewards(now);
            GiveFinalStageRewards();
            break;
        case StageEndStatus::Failed:
            EnsureTargetUserStage(now);
            SpendItems();
            SaveEncounteredEnemies(encounteredStageEnemyIDs);
            break;
        case StageEndStatus::Retired:
            EnsureTargetUserStage(now);
            // The limit itself is still free: retiring at exactly 10.0 seconds keeps the items, at
            // 10.1 they are spent.
            if (time > RetireItemSpendingSeconds) SpendItems();
            SaveEncounteredEnemies(encounteredStageEnemyIDs);
            break;
        // A canceled battle creates no stage row and records no encounters, so the cached row may
        // be empty from here on.
        case StageEndStatus::Canceled:
            SpendItems();
            break;
    }

    // The use of the special counts only when the battle was fought to a clear or a failure, not
    // on a retire or cancel.
    if (didExecuteHyakki && (status == StageEndStatus::Cleared || status == StageEndStatus::Failed)) {
        if (std::shared_ptr<UserPlayingStatus> playing = UserPlayingStatus::Shared()) {
            UserPlayingStatus counted = *playing;
            counted.total_hyakki_use_count += 1;
            records::UpdateOrThrow(counted);
            // The count was written through a copy, so the shared status is selected again before
            // moon stamina is taken from it.
            UserPlayingStatus::ReselectShared();
            if (settings->hyakki.requiredMoonStamina > 0)
                if (std::shared_ptr<UserPlayingStatus> fresh = UserPlayingStatus::Shared())
                    fresh->AddMoonStamina(-settings->hyakki.requiredMoonStamina);
        }
    }

    // The hook receives the dereferenced stage row, which a canceled battle does not guarantee.
    if (status != StageEndStatus::Canceled)
        if (const auto& progress = BattleRulesServices::Installed().ProgressForStageEnd)
            progress(status, *targetUserStageRecord, spentStamina, didExecuteHyakki);

    BattleLogger::LogEnd(logRecordID, status, score);
}

void BattleDataUpdater::SpendItems() {
    // Each enabled item costs one piece, however often it was used in the battle.
    for (int itemID : settings->item.GetEnableIDs()) UserItem::ReduceItem(itemID, 1, LoggedSceneType::Stage);
}

// Needs the cached row to exist and updates it in place, so SendReports later sees the new
// clear_count.
void BattleDataUpdater::SaveStageClear(int score) {
    UserStage& row = *targetUserStageRecord;
    const BattleRewardSettings& reward = settings->reward;
    row.is_cleared = true;
    row.stage_category = settings->stage.stageCategory;
    // A worse score never lowers the record: 900 stays after a clear with 700.
    row.high_score = std::max(row.high_score, score);
    if (reward.willGetTreasureReward && reward.treasureReward) row.treasure_status = reward.treasureReward->newTreasureStatus;
    row.clear_count += 1;
    // Written before the stamina part, so the new treasure is already stored when GetMaxStamina is
    // asked.
    records::UpdateOrThrow(row);

    if (!reward.willGetTreasureReward) return;
    // The new treasure may raise the stamina maximum: the stamina is then filled up to it.
    std::shared_ptr<UserPlayingStatus> playing = UserPlayingStatus::Shared();
    if (!playing) return;
    // The old maximum has to be read before it is overwritten, as the comparison below depends on
    // it.
    int oldMax = playing->max_stamina;
    playing->max_stamina = TreasureEffectCalculator::GetMaxStamina();
    int current = playing->CalculatedStamina();
    // If the maximum rises from 100 to 105 with 40 left, 65 is added. Stamina already at or above
    // the new maximum is not cut down.
    if (playing->max_stamina > oldMax && current < playing->max_stamina) {
        playing->AddStamina(playing->max_stamina - current);
    } else {
        // No AddStamina call follows on this path, so the changed maximum is stored explicitly.
        records::UpdateOrThrow(*playing);
        UserPlayingStatus::ReselectShared();
    }
}

void BattleDataUpdater::SaveEncounteredEnemies(const std::vector<int>& ids) {
    const int userStageRecordID = targetUserStageRecord->record_id;
    for (int stageEnemyID : ids) {
        // The check runs again for each ID, so one that occurs twice in the list finds the row
        // inserted the first time.
        bool known = records::Any<UserStageEnemyEncounter>([&](const UserStageEnemyEncounter& e) {
            return e.user_stage_record_id == userStageRecordID && e.stage_enemy_id == stageEnemyID;
        });
        if (!known) {
            UserStageEnemyEncounter row;
            row.user_stage_record_id = userStageRecordID;
            row.stage_enemy_id = stageEnemyID;
            records::InsertOrThrow(row);
        }
        // The library is keyed by the enemy itself and is updated even for a known encounter. An
        // ID without a master row is passed over here.
        if (std::optional<StageEnemy> stageEnemy = records::ById<StageEnemy>(stageEnemyID))
            UserEnemyLibrary::RegisterUserEnemyLibrary(stageEnemy->enemy_id);
    }
}

// Pays every detail the score reaches but records each reward once: two details of reward 12 give
// two contents and one record.
void BattleDataUpdater::GiveScoreRewards(int score, const engine::DateTime& now) {
    std::vector<std::shared_ptr<ScoreRewardDetail>> details = settings->reward.GetAcquirableScoreRewards(score);
    for (const auto& detail : details) GiveRewardContent(*detail);
    for (int id : DistinctInOrder(details, &ScoreRewardDetail::stageScoreRewardID))
        RecordGot<UserStageScoreReward>(
            targetUserStageRecord->record_id, id, now,
            [](const UserStageScoreReward& r, int rewardID) { return r.stage_score_reward_id == rewardID; },
            [](UserStageScoreReward& r, int rewardID) { r.stage_score_reward_id = rewardID; });
}

void BattleDataUpdater::GiveEnemyRewards(const engine::DateTime& now) {
    // The settings already hold the enemy rewards to pay, so there is no further choice here.
    const auto& details = settings->reward.enemyRewards;
    for (const auto& detail : details) GiveRewardContent(*detail);
    for (int id : DistinctInOrder(details, &EnemyRewardDetail::stageEnemyRewardID))
        RecordGot<UserStageEnemyReward>(
            targetUserStageRecord->record_id, id, now,
            [](const UserStageEnemyReward& r, int rewardID) { return r.stage_enemy_reward_id == rewardID; },
            [](UserStageEnemyReward& r, int rewardID) { r.stage_enemy_reward_id = rewardID; });
}

// Works like the enemy rewards, with the records kept in the table of clear rewards.
void BattleDataUpdater::GiveClearRewards(const engine::DateTime& now) {
    const auto& details = settings->reward.clearRewards;
    for (const auto& detail : details) GiveRewardContent(*detail);
    for (int id : DistinctInOrder(details, &ClearRewardDetail::stageClearRewardID))
        RecordGot<UserStageClearReward>(
            targetUserStageRecord->record_id, id, now,
            [](const UserStageClearReward& r, int rewardID) { return r.stage_clear_reward_id == rewardID; },
            [](UserStageClearReward& r, int rewardID) { r.stage_clear_reward_id = rewardID; });
}

void BattleDataUpdater::GiveFinalStageRewards() {
    // The flag alone decides about these rewards, and no record of them is written here.
    if (!settings->reward.willGetFinalStageReward) return;
    for (const auto& detail : settings->reward.finalStageRewards)
        if (detail) GiveRewardContent(*detail);
}

void BattleDataUpdater::GiveRewardContent(const RewardDetail& detail) {
    switch (detail.contentType) {
        case ContentType::Follower: {
            // One follower, whatever the quantity.
            std::optional<UserFollower> follower = UserFollower::GetOrCreateFromFollowerId(detail.contentID, true);
            // The party takes the record ID of the player's own follower, not the content ID. If
            // the selected party does not exist, the follower is still kept.
            if (follower && detail.willInsertToParty)
                if (std::optional<UserParty> party = UserParty::GetFromPartyNumber(Prefs::Get(PrefsKeys::SelectedPartyNumber)))
                    party->AddPartyFollower(follower->record_id);
            break;
        }
        case ContentType::Item:
            UserItem::GiveItem(detail.contentID, detail.quantity, LoggedSceneType::Stage);
            break;
        case ContentType::Experience:
            UserPlayingStatus::IncreaseExperience(detail.quantity, LoggedSceneType::Stage);
            break;
        default:
            // Gems and facilities are shown but pay nothing.
            break;
    }
}

void BattleDataUpdater::SendReports(StageEndStatus status) {
    const BattleRulesServices& hooks = BattleRulesServices::Installed();
    const BattleStageSettings& stage = settings->stage;
    // After a canceled battle the row may be missing, hence the test of userStage below.
    const std::optional<UserStage>& userStage = FindTargetUserStage();
    if (stage.stageCategory == StageCategory::Main && !Stage::HasClearMainStageMap() && userStage &&
        userStage->clear_count == 1 && Stage::GetStageIndexInStageMap(stage.id) == 1) {
        if (hooks.TrackTutorial) hooks.TrackTutorial(status == StageEndStatus::Cleared ? 18 : 19);
    }
    // Only a cleared stage is reported as cleared.
    if (status != StageEndStatus::Cleared) return;
    // Both hooks are optional, and an unset one is skipped.
    if (hooks.TrackOfferWallStageClear) hooks.TrackOfferWallStageClear(stage.id, stage.level, stage.stageMapScheduleID);
    if (hooks.TrackAttributionStageClear) hooks.TrackAttributionStageClear(stage.id);
}

}  // namespace game
