/*
 * Drives the mission manager's static state against a temporary data folder, with no window or
 * server involved. The first test follows a stored preference through the main scene's services to
 * the badge flag; the second follows database rows into the manager's copies and its set of
 * cleared ids. That state is shared by the whole process, so both tests reset it before use and
 * again at the end.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "data/DatabaseAccess.h"
#include "data/Prefs.h"
#include "engine/Configuration.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/TempFolder.h"
#include "screens/missions/MissionManager.h"
#include "support/ScopedConfiguration.h"
#include "ui/MainSceneController.h"

using game::MissionManager;

TEST(MissionManagerStart, InitialisingReadsTheBadgeFlagAndMarksTheManagerForTheProcess) {
    // Any non-zero value counts as set: 0 gives false, while 1 and 7 both give true.
    for (int stored : {0, 1, 7}) {
        SCOPED_TRACE(stored);
        TempFolder folder;
        engine::Engine engine;
        engine.Get<engine::DataFolder>().SetPath(folder.Path());
        // Without this, the second pass would still find the manager initialised by the first, and
        // the check before MissionInitialize would fail.
        MissionManager::Reset();
        game::Prefs::SetInt("ExistsMissionNotification", stored);
        // Through the full screens' service, as the after-title preparation calls it.
        game::MainSceneServices::Installed() = {};
        MissionManager::Install();
        auto& services = game::MainSceneServices::Installed();
        EXPECT_FALSE(services.MissionHasInitialized());
        services.MissionInitialize();
        EXPECT_TRUE(MissionManager::Hasnitialized());
        EXPECT_EQ(MissionManager::ExistsNotification(), stored != 0);
    }
    game::MainSceneServices::Installed() = {};
    MissionManager::Reset();
}

TEST(MissionManagerTables, ReloadingTheCopiesReadsTheTablesAfreshAndTheClearedMissions) {
    TempFolder folder;
    engine::Engine engine;
    engine.Get<engine::DataFolder>().SetPath(folder.Path());
    ASSERT_TRUE(test_support::LoadConfiguration());
    game::DatabaseAccess::Open();
    MissionManager::Reset();
    game::DatabaseAccess::RunInTransaction([] {
        for (int id : {1, 2, 3}) {
            game::Mission mission;
            mission.id = id;
            game::DatabaseAccess::Insert(mission);
        }
        // Mission 2 has a row but is not cleared, so its absence from the set shows that the flag
        // decides, not the row's existence.
        for (auto [missionId, cleared] : {std::pair{1, true}, std::pair{2, false}, std::pair{3, true}}) {
            game::UserMission row;
            row.mission_id = missionId;
            row.is_cleared = cleared;
            game::DatabaseAccess::Insert(row);
        }
    });

    // Missing copies are read by the first rebuild.
    EXPECT_FALSE(MissionManager::MissionRecords());
    MissionManager::ReloadMissions();
    ASSERT_TRUE(MissionManager::MissionRecords());
    EXPECT_EQ(MissionManager::MissionRecords()->size(), 3u);
    EXPECT_EQ(MissionManager::ClearedMissionIDList(), (std::set<int>{1, 3}));

    // A changed table is seen only after a reload of the copies, or by a rebuild asked to reload.
    game::DatabaseAccess::ExecuteNonQuery("DELETE FROM \"Mission\" WHERE id = 3");
    MissionManager::ReloadMissions();
    EXPECT_EQ(MissionManager::MissionRecords()->size(), 3u);
    // The request serves one rebuild: ReloadMissions drops the count from 3 to 2 and lowers the
    // flag again.
    MissionManager::SetRequireReload();
    MissionManager::ReloadMissions();
    EXPECT_EQ(MissionManager::MissionRecords()->size(), 2u);
    EXPECT_FALSE(MissionManager::RequireReload());
    game::DatabaseAccess::ExecuteNonQuery("UPDATE \"UserMission\" SET is_cleared = 1 WHERE mission_id = 2");
    // Refreshes the cleared ids without a ReloadMissions. Id 3 stays in the set although its
    // Mission row is deleted, because its UserMission row remains.
    MissionManager::ReloadMissionRecordCache();
    EXPECT_EQ(MissionManager::ClearedMissionIDList(), (std::set<int>{1, 2, 3}));

    game::DatabaseAccess::Close();
    MissionManager::Reset();
}
