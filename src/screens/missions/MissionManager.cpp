#include "screens/missions/MissionManager.h"

#include "battle/rules/BattleRulesServices.h"

#include "data/DatabaseAccess.h"
#include "data/Prefs.h"
#include "ui/MainSceneController.h"

namespace game {

void MissionManager::Initialize() {
    existsNotification = Prefs::GetInt(PrefsKeys::ExistsMissionNotification.Name, 0) != 0;
    hasInitialized = true;
}

namespace {

template <Record T>
std::vector<T> ReadTable() {
    if (!DatabaseAccess::IsOpen()) return {};
    return DatabaseAccess::SelectFrom<T>().ToList();
}

}  // namespace

void MissionManager::ReloadMissionRecordCache() {
    missionRecords = ReadTable<Mission>();
    userMissionRecords = ReadTable<UserMission>();
    rewardContentRecords = ReadTable<RewardContent>();
    stageMapTreasureEffectRecords = ReadTable<StageMapTreasureEffect>();
    clearedMissionIDList.clear();
    for (const UserMission& row : *userMissionRecords)
        if (row.is_cleared) clearedMissionIDList.insert(row.mission_id);
    requireReload = false;
}

void MissionManager::ReloadMissions() {
    if (requireReload || !missionRecords || !userMissionRecords || !rewardContentRecords ||
        !stageMapTreasureEffectRecords)
        ReloadMissionRecordCache();
}

void MissionManager::Install() {
    MainSceneServices& services = MainSceneServices::Installed();
    services.MissionHasInitialized = [] { return Hasnitialized(); };
    services.MissionInitialize = [] { Initialize(); };
    services.MissionReload = [] {
        ReloadMissionRecordCache();
        ReloadMissions();
    };
    BattleRulesServices::Installed().InitializeMissions = [] { Initialize(); };
}

void MissionManager::Reset() {
    hasInitialized = false;
    existsNotification = false;
    requireReload = false;
    missionRecords.reset();
    userMissionRecords.reset();
    rewardContentRecords.reset();
    stageMapTreasureEffectRecords.reset();
    clearedMissionIDList.clear();
}

}  // namespace game
