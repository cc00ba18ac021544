#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "data/MasterCharacters.h"
#include "data/MasterGacha.h"
#include "data/MasterStages.h"
#include "data/UserTables.h"
#include "engine/DateTime.h"
#include "screens/missions/MissionManageData.h"

namespace game {

// The missions, counted on the client for the whole process. It decides which missions the player
// sees (their terms, weekdays, the player's rank, stages, followers and earlier missions), keeps each
// mission's progress in UserMission, resets daily and weekly missions on a new login day (days start
// at 00:00 UTC+9) and marks missions cleared; only receiving a reward goes to the server. The rest of
// the game drives it through the Progress hooks, each of which initialises the manager first when
// needed. Writes go through DatabaseAccess and join the caller's transaction.
class MissionManager {
public:
    // True once Initialize has run in this process (the name is spelled so).
    static bool Hasnitialized() { return hasInitialized; }
    // Empties the managed missions, reads the badge flag ("ExistsMissionNotification", non-zero
    // true), reads the tables and runs a reload pass.
    static void Initialize();
    // The badge flag of the mission window.
    static bool ExistsNotification() { return existsNotification; }
    // Clears the badge flag and stores 0 when it was set.
    static void ClearNotification();

    // The managed missions not yet received, in the order they were added.
    static std::vector<std::shared_ptr<MissionManageData>> Missions();
    // Every managed mission.
    static const std::vector<std::shared_ptr<MissionManageData>>& ManagedMissions() { return missionManageDataList; }

    // Reads the copies of the tables Mission, UserMission, RewardContent and StageMapTreasureEffect
    // afresh from the open database (empty copies while none is open), rebuilds the set of cleared
    // mission ids from the UserMission rows marked cleared and clears the reload mark.
    static void ReloadMissionRecordCache();
    // The reload pass: drops missions no longer shown, adds new ones (with a new user row), resets the
    // daily and weekly missions whose term has ended when dateChanged, then brings the missions that
    // follow the player's data up to date; repeated while a pass clears a mission. Before Initialize
    // it only reads the copies.
    static void ReloadMissions(bool dateChanged = false);
    // Asks the next ReloadMissions to read the tables again.
    static void SetRequireReload() { requireReload = true; }
    static bool RequireReload() { return requireReload; }

    // The reward of that mission was taken: its in-memory row is marked received and it leaves the
    // managed list; the stored row is written by the server's answer.
    static void MarkReceived(int missionID);

    // The hooks.
    static void ProgressForLogin();
    static void ProgressForFollowerChange();
    static void ProgressForFacilityChange();
    static void ProgressForStageEnd(StageEndStatus endStatus, const UserStage& userStageRecord, int stamina,
                                    bool didExecuteHyakki);

    // One log text of the managed missions.
    static void LogManagedMissions();

    // Whether the mission is shown at that time.
    static bool CanDisplay(const Mission& mission, const engine::DateTime& now);
    // Puts the row to the start of a new term at that time and writes it.
    static void ResetMission(const Mission& mission, UserMission& row, const engine::DateTime& now);

    // The copies; none before the first reload.
    static const std::optional<std::vector<std::shared_ptr<const Mission>>>& MissionRecords() { return missionRecords; }
    static const std::optional<std::vector<std::shared_ptr<UserMission>>>& UserMissionRecords() {
        return userMissionRecords;
    }
    static const std::optional<std::vector<RewardContent>>& RewardContentRecords() { return rewardContentRecords; }
    static const std::optional<std::vector<StageMapTreasureEffect>>& StageMapTreasureEffectRecords() {
        return stageMapTreasureEffectRecords;
    }
    static const std::set<int>& ClearedMissionIDList() { return clearedMissionIDList; }

    // Makes the manager the mission service of the screens, the battle rules and the follower rules
    // (the home and management screens' hooks are set by the executable's wiring).
    static void Install();
    // Back to the state of a fresh process.
    static void Reset();

private:
    using Entry = std::shared_ptr<MissionManageData>;
    using EntryList = std::vector<Entry>;

    static std::shared_ptr<UserMission> AddUserMissionRecord(const Mission& mission);
    static Entry AddMissionManageData(const std::shared_ptr<const Mission>& mission,
                                      const std::shared_ptr<UserMission>& row);
    static void OnMissionClear(MissionManageData& data);
    static void SetNotification();
    static bool ExistsNotClearMission(MissionClearConditionType type);
    static EntryList GetNotClearMissions(MissionClearConditionType type);
    static void RemoveFromTypeList(const Entry& entry);
    static void SetAllMissionValue(const EntryList& list, int value);
    static void AddAllMissionValue(const EntryList& list, int value);
    static void ReloadMissionsIfExistsCleared();

    static void UpdateUserRankMissions();
    static void UpdateFollowerCountMissions();
    static void UpdateTreasureEffectMissions();
    static void UpdateTreasureCountMissions();
    static void UpdateStageMapTreasureCompleteMissions();
    static void UpdateTotalLoginCountMissions();
    static void UpdateTotalStageClearCountMissions();
    static void UpdateTotalStageCategoryClearCountMissions();
    static void UpdateTotalReducedStaminaMissions();
    static void UpdateTotalHyakkiUseCountMissions();
    static void CountUpLoginCountMissions();
    static void CountUpStageClearCountMissions(int stageID);
    static void CountUpStageCategoryClearCountMissions(StageCategory category);
    static void CountUpReducedStaminaMissions(int stamina);
    static void CountUpHyakkiUseCountMissions();
    static void CountUpWeeklyMissionClearCountMissions();
    static void CountUpDailyMissionClearCountMissions();

    static inline bool hasInitialized = false;
    static inline bool existsNotification = false;
    static inline bool existsClearedMission = false;
    static inline bool requireReload = false;
    static inline std::optional<std::vector<std::shared_ptr<const Mission>>> missionRecords;
    static inline std::optional<std::vector<std::shared_ptr<UserMission>>> userMissionRecords;
    static inline std::optional<std::vector<RewardContent>> rewardContentRecords;
    static inline std::optional<std::vector<StageMapTreasureEffect>> stageMapTreasureEffectRecords;
    static inline std::set<int> clearedMissionIDList;
    static inline EntryList missionManageDataList;
    static inline std::map<MissionClearConditionType, EntryList> notClearMissionManageDataDictionary;
};

}  // namespace game
