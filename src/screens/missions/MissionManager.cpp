/*
 * Keeps the list of missions the player can work on and moves them forward as the game reports
 * logins, stage ends and changes to followers or facilities. ReloadMissions compares the cached
 * tables with the managed list, adds, drops and renews entries, then recomputes the kinds whose
 * value can be read from the player's data; the counting kinds advance through the CountUp
 * methods. A clear sets existsClearedMission, and another pass follows, since it may open further
 * missions. The state is static and shared by the hooks that Install wires up, and Initialize must
 * run before a pass changes the list.
 */
#include "screens/missions/MissionManager.h"

#include <algorithm>
#include <sstream>

#include "battle/rules/BattleRulesServices.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseDate.h"
#include "data/Prefs.h"
#include "data/UserDataServices.h"
#include "engine/Log.h"
#include "framework/DayOfWeekSupplement.h"
#include "framework/RealTime.h"
#include "ui/MainSceneController.h"

namespace game {

namespace {

// A closed database reads as an empty table, so callers need no test of their own.
template <Record T>
std::vector<T> ReadTable() {
    if (!DatabaseAccess::IsOpen()) return {};
    return DatabaseAccess::SelectFrom<T>().ToList();
}

// The date's clock reading in the reference zone.
engine::DateTime InZone(const engine::DateTime& date) { return date.ToOffset(DatabaseDate::Offset()); }

// The first row of that stage, in table order.
const UserStage* FirstUserStage(const std::vector<UserStage>& rows, int stageId) {
    // The result points into rows and holds as long as the caller's vector is alive and unchanged;
    // null means no row for that stage.
    for (const UserStage& row : rows)
        if (row.stage_id == stageId) return &row;
    return nullptr;
}

}  // namespace

void MissionManager::Initialize() {
    missionManageDataList.clear();
    notClearMissionManageDataDictionary.clear();
    clearedMissionIDList.clear();
    // The notification survives a restart in Prefs; the flag is a copy that spares a write when
    // nothing changes.
    existsNotification = Prefs::GetInt(PrefsKeys::ExistsMissionNotification.Name, 0) != 0;
    // Must be set before ReloadMissions, which otherwise stops after refreshing the cache and
    // manages nothing.
    hasInitialized = true;
    ReloadMissionRecordCache();
    ReloadMissions(false);
}

void MissionManager::ClearNotification() {
    if (!existsNotification) return;
    existsNotification = false;
    Prefs::SetInt(PrefsKeys::ExistsMissionNotification.Name, 0);
}

void MissionManager::SetNotification() {
    if (existsNotification) return;
    existsNotification = true;
    Prefs::SetInt(PrefsKeys::ExistsMissionNotification.Name, 1);
}

std::vector<std::shared_ptr<MissionManageData>> MissionManager::Missions() {
    // Received daily and weekly missions can stay managed while hidden, so callers get a filtered
    // copy.
    EntryList visible;
    for (const Entry& entry : missionManageDataList)
        if (entry->IsVisible()) visible.push_back(entry);
    return visible;
}

// Reads the master and player tables afresh. Mission rows are wrapped in shared pointers, so an
// entry built from them works on the same row object as the cache. The row objects are replaced as
// a whole: entries built earlier keep the ones they were given.
void MissionManager::ReloadMissionRecordCache() {
    std::vector<std::shared_ptr<const Mission>> missions;
    for (Mission& mission : ReadTable<Mission>()) missions.push_back(std::make_shared<const Mission>(std::move(mission)));
    missionRecords = std::move(missions);
    std::vector<std::shared_ptr<UserMission>> rows;
    for (UserMission& row : ReadTable<UserMission>()) rows.push_back(std::make_shared<UserMission>(std::move(row)));
    userMissionRecords = std::move(rows);
    rewardContentRecords = ReadTable<RewardContent>();
    stageMapTreasureEffectRecords = ReadTable<StageMapTreasureEffect>();
    // Rebuilt from the rows, so a mission reset since the last read no longer counts as cleared
    // for the missions that depend on it.
    clearedMissionIDList.clear();
    for (const auto& row : *userMissionRecords)
        if (row->is_cleared) clearedMissionIDList.insert(row->mission_id);
    requireReload = false;
}

// Tests term, weekday, alternate weeks, rank, cleared stage, follower and cleared mission in turn;
// the first that fails hides the mission. A condition field left at zero or false switches its
// test off.
bool MissionManager::CanDisplay(const Mission& mission, const engine::DateTime& now) {
    if (now < mission.term_start_at) return false;
    if (!mission.term_forever && mission.term_end_at < now) return false;
    // The weekday is that of the reference zone, so it turns over together with the daily term set
    // in ResetMission.
    if (static_cast<int>(mission.challenge_condition_day_of_week) != 0 &&
        InZone(now).GetDayOfWeek() != DayOfWeekSupplement::ToSystemDayOfWeek(mission.challenge_condition_day_of_week))
        return false;
    // Whole weeks since the start, shown in the even ones: on day 3 it is 3 / 7 = 0, shown; on day
    // 10 it is 1, hidden; on day 15 it is 2, shown again.
    if (mission.challenge_condition_every_two_weeks && ((now - mission.term_start_at).Days() / 7) % 2 != 0)
        return false;
    if (mission.challenge_condition_user_rank > 0) {
        std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
        const int rank = status ? status->Rank() : 0;
        if (rank < mission.challenge_condition_user_rank) return false;
    }
    if (mission.challenge_condition_clear_stage_id != 0) {
        const std::vector<UserStage> stages = ReadTable<UserStage>();
        if (std::none_of(stages.begin(), stages.end(), [&](const UserStage& s) {
                return s.stage_id == mission.challenge_condition_clear_stage_id && s.is_cleared;
            }))
            return false;
    }
    if (mission.challenge_condition_follower_id != 0 &&
        !UserFollower::GetFromFollowerId(mission.challenge_condition_follower_id))
        return false;
    // The set also takes ids from OnMissionClear, so a follow-up mission can appear in the pass
    // right after its forerunner clears, without rereading the tables.
    if (mission.challenge_condition_clear_mission_id != 0 &&
        !clearedMissionIDList.contains(mission.challenge_condition_clear_mission_id))
        return false;
    return true;
}

// Creates the player's row with just the mission id; ReloadMissions calls ResetMission straight
// after, which fills in the term end and writes the row again. The cache gets the same object as
// the caller, so later changes show in both.
std::shared_ptr<UserMission> MissionManager::AddUserMissionRecord(const Mission& mission) {
    auto row = std::make_shared<UserMission>();
    row->mission_id = mission.id;
    if (DatabaseAccess::IsOpen()) DatabaseAccess::Insert(*row);
    if (!userMissionRecords) userMissionRecords.emplace();
    userMissionRecords->push_back(row);
    return row;
}

void MissionManager::ResetMission(const Mission& mission, UserMission& row, const engine::DateTime& now) {
    row.progress_value = 0;
    row.is_cleared = false;
    row.is_received = false;
    const engine::DateTime tomorrow = InZone(now).Date().AddDays(1);
    switch (mission.mission_type) {
        case MissionType::Daily: row.term_end_at = tomorrow; break;
        case MissionType::Weekly: {
            const int w0 = static_cast<int>(InZone(mission.term_start_at).GetDayOfWeek());
            const int w1 = static_cast<int>(tomorrow.GetDayOfWeek());
            // The first day from tomorrow on that falls on the weekday of term_start_at. With w0 =
            // 3 and w1 = 5 it adds (3 + 7 - 5) % 7 = 5 days; with w0 = w1 it adds none and the
            // term ends tomorrow. The + 7 keeps the left side of % from going negative.
            row.term_end_at = tomorrow.AddDays((w0 + 7 - w1) % 7);
            break;
        }
        default: row.term_end_at = mission.term_end_at; break;
    }
    if (DatabaseAccess::IsOpen()) DatabaseAccess::Update(row);
}

// Builds the entry with the rewards of the mission's group and puts it in the managed list
// whatever its state. An open mission also goes into the list of its condition type and gets the
// OnClear handler; a cleared one whose reward is still waiting raises the notification instead.
MissionManager::Entry MissionManager::AddMissionManageData(const std::shared_ptr<const Mission>& mission,
                                                           const std::shared_ptr<UserMission>& row) {
    std::vector<RewardContent> rewards;
    if (rewardContentRecords)
        for (const RewardContent& reward : *rewardContentRecords)
            if (reward.group_id == mission->reward_content_group_id) rewards.push_back(reward);
    auto entry = std::make_shared<MissionManageData>(mission, row, std::move(rewards));
    missionManageDataList.push_back(entry);
    if (row->is_received) return entry;
    if (row->is_cleared) {
        SetNotification();
        return entry;
    }
    entry->OnClear = [](MissionManageData& data) { OnMissionClear(data); };
    notClearMissionManageDataDictionary[mission->mission_clear_condition_type].push_back(entry);
    return entry;
}

// Runs inside SetCurrentValue, often in the middle of a loop over missions, so it removes nothing
// and starts no pass; it leaves a flag for ReloadMissionsIfExistsCleared.
void MissionManager::OnMissionClear(MissionManageData& data) {
    clearedMissionIDList.insert(data.GetMission().id);
    // Clearing a daily or weekly mission is itself an event for other missions, so this can lead
    // back into OnMissionClear. The chain ends because a cleared mission ignores new values.
    if (data.GetMission().mission_type == MissionType::Daily) CountUpDailyMissionClearCountMissions();
    else if (data.GetMission().mission_type == MissionType::Weekly) CountUpWeeklyMissionClearCountMissions();
    existsClearedMission = true;
    SetNotification();
}

void MissionManager::RemoveFromTypeList(const Entry& entry) {
    auto found = notClearMissionManageDataDictionary.find(entry->GetMission().mission_clear_condition_type);
    if (found == notClearMissionManageDataDictionary.end()) return;
    std::erase(found->second, entry);
}

// Brings the managed list in line with the tables and the clock. dateChanged allows missions whose
// term is over to be renewed. Removals are gathered and carried out after the loop, which searches
// the managed list for each mission.
void MissionManager::ReloadMissions(bool dateChanged) {
    if (!hasInitialized) {
        // Before the manager is initialised only the copies are brought up to date; Initialize
        // runs the first pass.
        if (requireReload || !missionRecords || !userMissionRecords || !rewardContentRecords ||
            !stageMapTreasureEffectRecords)
            ReloadMissionRecordCache();
        return;
    }
    if (requireReload || !missionRecords || !userMissionRecords || !rewardContentRecords ||
        !stageMapTreasureEffectRecords)
        ReloadMissionRecordCache();

    const engine::DateTime now = RealTime::Now();
    existsClearedMission = false;
    EntryList removals;
    bool didReset = false;
    const std::vector<std::shared_ptr<const Mission>> missions = *missionRecords;
    for (const auto& mission : missions) {
        Entry entry;
        for (const Entry& managed : missionManageDataList)
            if (managed->GetMission().id == mission->id) {
                entry = managed;
                break;
            }
        if (!CanDisplay(*mission, now)) {
            if (entry) removals.push_back(entry);
            continue;
        }
        std::shared_ptr<UserMission> row;
        for (const auto& candidate : *userMissionRecords)
            if (candidate->mission_id == mission->id) {
                row = candidate;
                break;
            }
        if (!row) {
            row = AddUserMissionRecord(*mission);
            ResetMission(*mission, *row, now);
        }
        // A one-time mission is finished for good once received. Daily and weekly ones are still
        // managed after that, hidden by IsVisible, so that the renewal below can reach them.
        const bool receivedOnce = mission->mission_type == MissionType::Once && row->is_received;
        if (entry) {
            if (receivedOnce) {
                removals.push_back(entry);
                continue;
            }
            // Out of the open list, but still managed, since its reward may not have been received
            // yet.
            if (row->is_cleared) RemoveFromTypeList(entry);
        } else if (!receivedOnce) {
            entry = AddMissionManageData(mission, row);
        }
        // A term ending exactly now counts as over. The old entry is queued for removal and a new
        // one is built from the reset row, because an entry copies its value and flags when it is
        // made. For the rest of the loop both are in the list; the removal goes by pointer, so the
        // new one stays.
        if (entry && dateChanged && mission->mission_type != MissionType::Once && !(row->term_end_at > now)) {
            removals.push_back(entry);
            ResetMission(*mission, *row, now);
            AddMissionManageData(mission, row);
            didReset = true;
        }
    }
    for (const Entry& entry : removals) {
        RemoveFromTypeList(entry);
        std::erase(missionManageDataList, entry);
    }
    // A reset changes which missions count as cleared, so the tables are read again and the pass
    // is repeated. The repeat runs with dateChanged false and cannot reset again, which ends this
    // recursion. The update steps below are left to it.
    if (didReset) {
        requireReload = true;
        ReloadMissions(false);
        return;
    }
    // These values are recomputed in the pass, so a mission that has just been added starts with
    // what the player has already done. The counting kinds are absent here: a repeated pass would
    // count the same event twice.
    UpdateUserRankMissions();
    UpdateFollowerCountMissions();
    UpdateTreasureEffectMissions();
    UpdateTreasureCountMissions();
    UpdateStageMapTreasureCompleteMissions();
    UpdateTotalLoginCountMissions();
    UpdateTotalStageClearCountMissions();
    UpdateTotalStageCategoryClearCountMissions();
    UpdateTotalReducedStaminaMissions();
    UpdateTotalHyakkiUseCountMissions();
    ReloadMissionsIfExistsCleared();
}

// Calls ReloadMissions, which ends by calling this again, so passes repeat until one clears
// nothing. If B needs A, clearing A lets B in with the next pass, and if B is met at once a
// further pass follows.
void MissionManager::ReloadMissionsIfExistsCleared() {
    if (existsClearedMission) ReloadMissions(false);
}

// Drops the mission from both lists once its reward is taken. The row's flag is changed in memory
// and no table is written here; requireReload makes the next pass read the tables again. An
// unknown id is logged and changes nothing.
void MissionManager::MarkReceived(int missionID) {
    auto found = std::find_if(missionManageDataList.begin(), missionManageDataList.end(),
                              [&](const Entry& entry) { return entry->GetMission().id == missionID; });
    if (found == missionManageDataList.end()) {
        engine::Log::Warning("ミッションID" + std::to_string(missionID) + "は管理下に存在しません。");
        return;
    }
    Entry entry = *found;
    entry->GetUserMission().is_received = true;
    RemoveFromTypeList(entry);
    missionManageDataList.erase(found);
    requireReload = true;
}

// Asked before the tables are read, so a kind without open missions costs no query.
bool MissionManager::ExistsNotClearMission(MissionClearConditionType type) {
    auto found = notClearMissionManageDataDictionary.find(type);
    return found != notClearMissionManageDataDictionary.end() && !found->second.empty();
}

// Returned by value: callers loop over a copy, so a change to the stored list during the loop
// cannot upset the iteration.
MissionManager::EntryList MissionManager::GetNotClearMissions(MissionClearConditionType type) {
    return notClearMissionManageDataDictionary[type];
}

void MissionManager::SetAllMissionValue(const EntryList& list, int value) {
    for (const Entry& entry : list) entry->SetCurrentValue(value);
}

void MissionManager::AddAllMissionValue(const EntryList& list, int value) {
    for (const Entry& entry : list) entry->AddCurrentValue(value);
}

// ---- The absolute kinds: recomputed from the player's data ----

void MissionManager::UpdateUserRankMissions() {
    if (!ExistsNotClearMission(MissionClearConditionType::UserRank)) return;
    std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
    SetAllMissionValue(GetNotClearMissions(MissionClearConditionType::UserRank), status ? status->Rank() : 0);
}

void MissionManager::UpdateFollowerCountMissions() {
    if (!ExistsNotClearMission(MissionClearConditionType::FollowerCount)) return;
    const int count = DatabaseAccess::IsOpen() ? DatabaseAccess::SelectFrom<UserFollower>().Count() : 0;
    SetAllMissionValue(GetNotClearMissions(MissionClearConditionType::FollowerCount), count);
}

void MissionManager::UpdateTreasureEffectMissions() {
    if (!ExistsNotClearMission(MissionClearConditionType::TreasureEffect)) return;
    const std::vector<UserStage> stages = ReadTable<UserStage>();
    for (const Entry& entry : GetNotClearMissions(MissionClearConditionType::TreasureEffect)) {
        const StageMapTreasureEffect* effect = nullptr;
        if (stageMapTreasureEffectRecords)
            for (const StageMapTreasureEffect& row : *stageMapTreasureEffectRecords)
                if (row.id == entry->GetMission().clear_condition_value_1) {
                    effect = &row;
                    break;
                }
        if (!effect) continue;
        const int slots[] = {effect->stage_id_1, effect->stage_id_2, effect->stage_id_3, effect->stage_id_4,
                             effect->stage_id_5, effect->stage_id_6, effect->stage_id_7, effect->stage_id_8};
        std::vector<int> tested;
        bool complete = true;
        // Zero slots are passed over and a repeated stage is tested once: 11, 12, 11, 0 tests 11
        // and 12. The first stage without a treasure settles the answer.
        for (int stageId : slots) {
            if (stageId == 0 || std::find(tested.begin(), tested.end(), stageId) != tested.end()) continue;
            tested.push_back(stageId);
            const UserStage* row = FirstUserStage(stages, stageId);
            if (!row || row->treasure_status == TreasureStatus::Not) {
                complete = false;
                break;
            }
        }
        if (complete) entry->SetCurrentValue(1);
    }
}

void MissionManager::UpdateTreasureCountMissions() {
    if (!ExistsNotClearMission(MissionClearConditionType::TreasureCount)) return;
    const std::vector<UserStage> stages = ReadTable<UserStage>();
    const int count = static_cast<int>(std::count_if(
        stages.begin(), stages.end(), [](const UserStage& s) { return s.treasure_status != TreasureStatus::Not; }));
    SetAllMissionValue(GetNotClearMissions(MissionClearConditionType::TreasureCount), count);
}

void MissionManager::UpdateStageMapTreasureCompleteMissions() {
    if (!ExistsNotClearMission(MissionClearConditionType::StageMapTreasureComplete)) return;
    const std::vector<UserStage> userStages = ReadTable<UserStage>();
    const std::vector<Stage> stages = ReadTable<Stage>();
    for (const Entry& entry : GetNotClearMissions(MissionClearConditionType::StageMapTreasureComplete)) {
        int count = 0;
        for (const Stage& stage : stages) {
            if (stage.stage_map_id != entry->GetMission().clear_condition_value_1) continue;
            const UserStage* row = FirstUserStage(userStages, stage.id);
            // Here the treasure must be Great; other grades, which the two methods above accept,
            // do not count. With 4 Great stages in a map of 5 the mission stands at 4 of 5.
            if (row && row->treasure_status == TreasureStatus::Great) ++count;
        }
        entry->SetCurrentValue(count);
    }
}

namespace {

// Reads one counter through a member pointer, so the callers share the null test; no status gives
// 0.
int StatusValue(int UserPlayingStatus::*member) {
    std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
    return status ? (*status).*member : 0;
}

// Adds up clear_count, not rows: matching rows with 3 and 2 clears give 5.
int SumClearCount(const std::vector<UserStage>& stages, const std::function<bool(const UserStage&)>& matches) {
    int sum = 0;
    for (const UserStage& row : stages)
        if (matches(row)) sum += row.clear_count;
    return sum;
}

}  // namespace

// The total is set, not added, so a second call with the same data changes nothing.
void MissionManager::UpdateTotalLoginCountMissions() {
    if (!ExistsNotClearMission(MissionClearConditionType::TotalLoginCount)) return;
    SetAllMissionValue(GetNotClearMissions(MissionClearConditionType::TotalLoginCount),
                       StatusValue(&UserPlayingStatus::total_login_count));
}

void MissionManager::UpdateTotalStageClearCountMissions() {
    if (!ExistsNotClearMission(MissionClearConditionType::TotalStageClearCount)) return;
    const std::vector<UserStage> stages = ReadTable<UserStage>();
    for (const Entry& entry : GetNotClearMissions(MissionClearConditionType::TotalStageClearCount)) {
        const int stageId = entry->GetMission().clear_condition_value_1;
        entry->SetCurrentValue(SumClearCount(stages, [&](const UserStage& s) { return s.stage_id == stageId; }));
    }
}

void MissionManager::UpdateTotalStageCategoryClearCountMissions() {
    if (!ExistsNotClearMission(MissionClearConditionType::TotalStageCategoryClearCount)) return;
    const std::vector<UserStage> stages = ReadTable<UserStage>();
    for (const Entry& entry : GetNotClearMissions(MissionClearConditionType::TotalStageCategoryClearCount)) {
        const int category = entry->GetMission().clear_condition_value_1;
        entry->SetCurrentValue(
            SumClearCount(stages, [&](const UserStage& s) { return static_cast<int>(s.stage_category) == category; }));
    }
}

void MissionManager::UpdateTotalReducedStaminaMissions() {
    if (!ExistsNotClearMission(MissionClearConditionType::TotalReducedStamina)) return;
    SetAllMissionValue(GetNotClearMissions(MissionClearConditionType::TotalReducedStamina),
                       StatusValue(&UserPlayingStatus::total_reduced_stamina));
}

void MissionManager::UpdateTotalHyakkiUseCountMissions() {
    if (!ExistsNotClearMission(MissionClearConditionType::TotalHyakkiUseCount)) return;
    SetAllMissionValue(GetNotClearMissions(MissionClearConditionType::TotalHyakkiUseCount),
                       StatusValue(&UserPlayingStatus::total_hyakki_use_count));
}

// ---- The counting kinds: their count lives only in the progress ----

void MissionManager::CountUpLoginCountMissions() {
    // A second call for the same login would count it twice, unlike the total above.
    if (!ExistsNotClearMission(MissionClearConditionType::LoginCount)) return;
    AddAllMissionValue(GetNotClearMissions(MissionClearConditionType::LoginCount), 1);
}

void MissionManager::CountUpStageClearCountMissions(int stageID) {
    if (!ExistsNotClearMission(MissionClearConditionType::StageClearCount)) return;
    for (const Entry& entry : GetNotClearMissions(MissionClearConditionType::StageClearCount))
        if (entry->GetMission().clear_condition_value_1 == stageID) entry->AddCurrentValue(1);
}

void MissionManager::CountUpStageCategoryClearCountMissions(StageCategory category) {
    if (!ExistsNotClearMission(MissionClearConditionType::StageCategoryClearCount)) return;
    for (const Entry& entry : GetNotClearMissions(MissionClearConditionType::StageCategoryClearCount))
        if (entry->GetMission().clear_condition_value_1 == static_cast<int>(category)) entry->AddCurrentValue(1);
}

void MissionManager::CountUpReducedStaminaMissions(int stamina) {
    if (!ExistsNotClearMission(MissionClearConditionType::ReducedStamina)) return;
    // Adds the amount spent, not the number of stages played: 10 and then 5 stamina give 15.
    AddAllMissionValue(GetNotClearMissions(MissionClearConditionType::ReducedStamina), stamina);
}

void MissionManager::CountUpHyakkiUseCountMissions() {
    if (!ExistsNotClearMission(MissionClearConditionType::HyakkiUseCount)) return;
    AddAllMissionValue(GetNotClearMissions(MissionClearConditionType::HyakkiUseCount), 1);
}

void MissionManager::CountUpWeeklyMissionClearCountMissions() {
    if (!ExistsNotClearMission(MissionClearConditionType::WeeklyMissionClearCount)) return;
    AddAllMissionValue(GetNotClearMissions(MissionClearConditionType::WeeklyMissionClearCount), 1);
}

void MissionManager::CountUpDailyMissionClearCountMissions() {
    if (!ExistsNotClearMission(MissionClearConditionType::DailyMissionClearCount)) return;
    AddAllMissionValue(GetNotClearMissions(MissionClearConditionType::DailyMissionClearCount), 1);
}

// ---- Hooks ----

void MissionManager::ProgressForLogin() {
    if (!hasInitialized) Initialize();
    // Renewal comes first, so this login counts for the renewed missions; counted earlier, it
    // would be wiped by the reset.
    ReloadMissions(true);
    CountUpLoginCountMissions();
    UpdateTotalLoginCountMissions();
    ReloadMissionsIfExistsCleared();
    SetNotification();
}

void MissionManager::ProgressForFollowerChange() {
    if (!hasInitialized) Initialize();
    ReloadMissions(false);
    UpdateUserRankMissions();
    UpdateFollowerCountMissions();
    ReloadMissionsIfExistsCleared();
}

void MissionManager::ProgressForFacilityChange() {
    if (!hasInitialized) Initialize();
    ReloadMissions(false);
    UpdateUserRankMissions();
    ReloadMissionsIfExistsCleared();
}

// Stage clears and treasures count for a cleared stage alone; stamina and hyakki use count
// whatever the end status. The total and treasure values are read from the UserStage table, so the
// stage's row has to be saved before this call to be included.
void MissionManager::ProgressForStageEnd(StageEndStatus endStatus, const UserStage& userStageRecord, int stamina,
                                         bool didExecuteHyakki) {
    if (!hasInitialized) Initialize();
    if (endStatus == StageEndStatus::Cleared) {
        // Missions that have become available are added before counting, so this clear counts for
        // them too.
        ReloadMissions(false);
        CountUpStageClearCountMissions(userStageRecord.stage_id);
        CountUpStageCategoryClearCountMissions(userStageRecord.stage_category);
        UpdateTotalStageClearCountMissions();
        UpdateTotalStageCategoryClearCountMissions();
        if (userStageRecord.treasure_status != TreasureStatus::Not) {
            UpdateTreasureEffectMissions();
            UpdateTreasureCountMissions();
            UpdateStageMapTreasureCompleteMissions();
        }
    }
    if (stamina > 0) {
        CountUpReducedStaminaMissions(stamina);
        UpdateTotalReducedStaminaMissions();
    }
    if (didExecuteHyakki) {
        CountUpHyakkiUseCountMissions();
        UpdateTotalHyakkiUseCountMissions();
    }
    ReloadMissionsIfExistsCleared();
}

void MissionManager::LogManagedMissions() {
    std::ostringstream text;
    text << "--- Mission Management ---";
    for (const Entry& entry : missionManageDataList) {
        text << "\n<color=" << (entry->IsClear() ? "cyan" : "white") << ">ID:" << entry->GetMission().id << " "
             << entry->GetMission().name << " ... " << entry->Progress() * 100.0f << "% ( " << entry->CurrentValue()
             << " / " << entry->TargetValue() << " )</color>";
    }
    engine::Log::Info(text.str());
}

void MissionManager::Install() {
    MainSceneServices& services = MainSceneServices::Installed();
    services.MissionHasInitialized = [] { return Hasnitialized(); };
    services.MissionInitialize = [] { Initialize(); };
    services.MissionReload = [] {
        // ReloadMissions by itself rereads the tables when requireReload is set or a copy is
        // missing, so the hook reads them first to pick up rows changed elsewhere.
        ReloadMissionRecordCache();
        ReloadMissions();
    };
    BattleRulesServices& battle = BattleRulesServices::Installed();
    battle.InitializeMissions = [] { Initialize(); };
    battle.ProgressForStageEnd = [](StageEndStatus status, const UserStage& userStage, int stamina, bool hyakki) {
        ProgressForStageEnd(status, userStage, stamina, hyakki);
    };
    UserDataServices::Installed().ProgressForFollowerChange = [] { ProgressForFollowerChange(); };
}

// Returns to the state before Initialize. The notification stored in Prefs is left alone, so the
// next Initialize picks it up again.
void MissionManager::Reset() {
    hasInitialized = false;
    existsNotification = false;
    existsClearedMission = false;
    requireReload = false;
    missionRecords.reset();
    userMissionRecords.reset();
    rewardContentRecords.reset();
    stageMapTreasureEffectRecords.reset();
    clearedMissionIDList.clear();
    missionManageDataList.clear();
    notClearMissionManageDataDictionary.clear();
}

}  // namespace game
