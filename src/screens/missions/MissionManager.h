#pragma once
#include <optional>
#include <set>
#include <vector>

#include "data/MasterCharacters.h"
#include "data/MasterGacha.h"
#include "data/MasterStages.h"
#include "data/UserTables.h"

namespace game {

// The missions' progress, kept for the whole process. Only its start and its copies of the tables
// are here so far: the badge flag, the initialised mark, the copies of the tables the missions are
// built from and the cleared missions; the mission rules fill in the rest.
class MissionManager {
public:
    // True once Initialize has run in this process (the name is spelled so).
    static bool Hasnitialized() { return hasInitialized; }
    // Reads the badge flag ("ExistsMissionNotification", non-zero true) and marks the manager initialised.
    static void Initialize();
    // The badge flag of the mission window.
    static bool ExistsNotification() { return existsNotification; }

    // Reads the copies of the tables Mission, UserMission, RewardContent and StageMapTreasureEffect
    // afresh from the open database (empty copies while none is open), rebuilds the set of cleared
    // mission ids from the UserMission rows marked cleared and clears the reload mark. Called after the
    // master data has been replaced.
    static void ReloadMissionRecordCache();
    // Rebuilds the missions from the copies, reading them first when they are missing or marked for a
    // reload. (The mission rules build the displayable missions on the copies.)
    static void ReloadMissions();
    // Asks the next ReloadMissions to read the tables again.
    static void SetRequireReload() { requireReload = true; }
    static bool RequireReload() { return requireReload; }

    // The copies; none before the first reload.
    static const std::optional<std::vector<Mission>>& MissionRecords() { return missionRecords; }
    static const std::optional<std::vector<UserMission>>& UserMissionRecords() { return userMissionRecords; }
    static const std::optional<std::vector<RewardContent>>& RewardContentRecords() { return rewardContentRecords; }
    static const std::optional<std::vector<StageMapTreasureEffect>>& StageMapTreasureEffectRecords() {
        return stageMapTreasureEffectRecords;
    }
    static const std::set<int>& ClearedMissionIDList() { return clearedMissionIDList; }

    // Makes the manager the full screens' mission service (MainSceneServices::Installed()).
    static void Install();
    // Back to the state of a fresh process.
    static void Reset();

private:
    static inline bool hasInitialized = false;
    static inline bool existsNotification = false;
    static inline bool requireReload = false;
    static inline std::optional<std::vector<Mission>> missionRecords;
    static inline std::optional<std::vector<UserMission>> userMissionRecords;
    static inline std::optional<std::vector<RewardContent>> rewardContentRecords;
    static inline std::optional<std::vector<StageMapTreasureEffect>> stageMapTreasureEffectRecords;
    static inline std::set<int> clearedMissionIDList;
};

}  // namespace game
