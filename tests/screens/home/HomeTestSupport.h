#pragma once
// What the tests of the home library run on: a data folder of the test's own with the encrypted
// database, the analytics stand-ins' records as text, and a run of the application's stacker with the
// message-box and analytics overlays over a stand-in home screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/rules/BattleRulesServices.h"
#include "data/DatabaseAccess.h"
#include "data/UserDataServices.h"
#include "engine/Analytics.h"
#include "engine/DataFolder.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "framework/RealTime.h"
#include "framework/ReferenceTimeZone.h"
#include "net/UserCreator.h"
#include "screens/home/AnalyticsScene.h"
#include "screens/home/AttributionConnector.h"
#include "screens/home/HomeBoxTemplates.h"
#include "screens/home/LocalNotificationController.h"
#include "screens/home/MessageBoxHomeMenu.h"
#include "screens/home/OfferWallConnector.h"
#include "support/ScopedConfiguration.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "ui/MainSceneController.h"
#include "ui/MessageBoxScene.h"

namespace hometest {

// Every call of the analytics stand-ins of one service, as "<call> <arguments as JSON>".
inline std::vector<std::string> Calls(engine::Engine& engine, const std::string& service) {
    std::vector<std::string> calls;
    for (const engine::AnalyticsRecord& record : engine.Get<engine::AnalyticsLog>().RecordsOf(service))
        calls.push_back(record.call + " " + record.args.dump());
    return calls;
}

// The reports only: the attribution events and the offer-wall events.
inline std::vector<std::string> Reports(engine::Engine& engine) {
    std::vector<std::string> reports;
    for (const engine::AnalyticsRecord& record : engine.Get<engine::AnalyticsLog>().records())
        if (record.call == "TrackEvent") reports.push_back(record.service + " " + record.args.dump());
    return reports;
}

// The game clock and the engine's wall clock at `start` when the engine starts, in the game's
// reference zone (UTC+9), as start-up sets them; both move with the engine's frames.
inline void AnchorClocks(engine::Engine& engine, const engine::DateTime& start) {
    game::ReferenceTimeZone::SetTimeZone(game::TimeZoneInfo::CreateCustomTimeZone(
        "Vx Time", engine::TimeSpan(9, 0, 0), "(GMT+09:00) Vx Time", "Vx Time"));
    engine.SetWallClock([&engine, start] {
        return start.ToUniversalTime() + engine::TimeSpan::FromSeconds(engine.unscaledTimeAsDouble() );
    });
    game::RealTime::SetReferenceDate(start.AddSeconds(engine.unscaledTimeAsDouble()));
}

// Forgets what the home library and the services it fills keep between runs.
inline void ResetHomeServices() {
    game::OfferWallConnector::Reset();
    game::LocalNotificationController::ResetPendingList();
    game::UserDataServices::Installed() = {};
    game::BattleRulesServices::Installed() = {};
    game::UserCreatorServices::Installed() = {};
    game::HomeMenuServices::Installed() = {};
    test_support::ResetScreenServices();
}

// The engine over a data folder of its own with the database open.
class HomeData : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_support::LoadConfiguration());
        ResetHomeServices();
        engine.Get<engine::DataFolder>().SetPath(folder.Path());
        game::DatabaseAccess::Open();
        ASSERT_TRUE(game::DatabaseAccess::IsOpen());
    }
    void TearDown() override {
        game::DatabaseAccess::Close();
        ResetHomeServices();
    }

    template <class T>
    T Insert(T row) {
        EXPECT_TRUE(game::DatabaseAccess::Insert(row));
        return row;
    }

    test_support::TempFolder folder;
    engine::Engine engine;
};

// The stand-in home screen: a full screen, so that it hands the application's pause and resume on.
class HomeStandIn : public game::MainSceneController {
    ENGINE_COMPONENT(HomeStandIn)
};

inline void RegisterHomeStandIn() {
    engine::SceneRegistry::Instance().Register("Home", [](engine::Scene&) {
        engine::GameObject* root = test_support::SceneRootWithCanvas("Home");
        root->AddComponent<HomeStandIn>();
        root->SetActive(true);
    });
}

// The application's stacker on the shipped stack settings with the message-box and analytics overlays
// (and whatever else `required` names) over the stand-in "Home", the database open on the run's own
// data folder, and the home library installed as the executable installs it.
class HomeRun : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_support::LoadConfiguration());
        ResetHomeServices();
        test_support::Arrivals().clear();
        run = std::make_unique<test_support::ScreenRun>();
        run->engine.Get<engine::DataFolder>().SetPath(folder.Path());
        game::DatabaseAccess::Open();
        ASSERT_TRUE(game::DatabaseAccess::IsOpen());
        game::MessageBoxScene::Register();
        game::HomeBoxTemplates::Register();
        game::AnalyticsScene::Register();
        RegisterHomeStandIn();
        for (const char* name : {"Theater", "Credit", "Title"}) test_support::RegisterStandIn(name);
        game::AttributionConnector::Install();
        game::LocalNotificationController::Install();
        game::OfferWallConnector::Install();
    }
    void TearDown() override {
        game::DatabaseAccess::Close();
        run.reset();
        ResetHomeServices();
    }

    // Starts the stacker with these required scenes and "Home" as the first screen.
    [[nodiscard]] testing::AssertionResult Start(std::vector<std::string> required = {"MessageBox", "Analytics"}) {
        test_support::UseShippedStackSettings(run->engine, run->settings, std::move(required));
        testing::AssertionResult started = run->Start("Home");
        if (!started) return started;
        if (!run->RunUntil([this] { return run->Settled(); }, {300}))
            return testing::AssertionFailure() << "the stacks did not settle";
        return testing::AssertionSuccess();
    }

    engine::Engine& Engine() { return run->engine; }

    template <class T>
    T Insert(T row) {
        EXPECT_TRUE(game::DatabaseAccess::Insert(row));
        return row;
    }

    test_support::TempFolder folder;
    std::unique_ptr<test_support::ScreenRun> run;
};

}  // namespace hometest
