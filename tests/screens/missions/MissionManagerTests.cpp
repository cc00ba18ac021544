#include <gtest/gtest.h>

#include "data/Prefs.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/TempFolder.h"
#include "screens/missions/MissionManager.h"
#include "ui/MainSceneController.h"

using game::MissionManager;

TEST(MissionManagerStart, InitialisingReadsTheBadgeFlagAndMarksTheManagerForTheProcess) {
    for (int stored : {0, 1, 7}) {
        SCOPED_TRACE(stored);
        TempFolder folder;
        engine::Engine engine;
        engine.Get<engine::DataFolder>().SetPath(folder.Path());
        MissionManager::Reset();
        game::Prefs::SetInt("ExistsMissionNotification", stored);
        // Through the full screens' service, as the after-title preparation calls it.
        game::MainSceneController::Services() = {};
        MissionManager::Install();
        auto& services = game::MainSceneController::Services();
        EXPECT_FALSE(services.MissionHasInitialized());
        services.MissionInitialize();
        EXPECT_TRUE(MissionManager::Hasnitialized());
        EXPECT_EQ(MissionManager::ExistsNotification(), stored != 0);
    }
    game::MainSceneController::Services() = {};
    MissionManager::Reset();
}
