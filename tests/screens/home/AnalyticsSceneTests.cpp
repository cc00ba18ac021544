// The analytics overlay over real frames: it starts both services, prepares the offer-wall placements
// once the library is connected, shows them and hears their dismissal, and registers the player's
// public user code once per installation, also when the account was made while the service was
// unreachable.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HomeTestSupport.h"
#include "data/Prefs.h"
#include "data/UserTables.h"
#include "engine/CredentialStore.h"
#include "engine/Device.h"

namespace {

using game::OfferWallConnector;

class Analytics : public hometest::HomeRun {
protected:
    engine::OfferWallService& OfferWall() { return Engine().Get<engine::OfferWallService>(); }
    engine::AttributionService& Attribution() { return Engine().Get<engine::AttributionService>(); }
    std::vector<std::string> OfferWallCalls() { return hometest::Calls(Engine(), "offer_wall"); }
    bool AllReady() {
        for (const char* name : OfferWallConnector::PlacementNames)
            if (!OfferWallConnector::CanPlacementShow(name)) return false;
        return true;
    }
    void SetNetwork(bool on) {
        Engine().Get<engine::Device>().internetReachability =
            on ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
    }
    // The account as the server delivered it: a public user code and a secret.
    void StoreUser() {
        game::User user;
        user.user_code = "684201357";
        user.secret = "s3cr3t-of-the-account-0451";
        user.reference_code = "REF0451";
        user.registered_at = game::RealTime::Now();
        Insert(user);
        game::User::ReselectShared();
        Engine().Get<engine::CredentialStore>().Set("AccessToken", "token-of-the-session-7781");
    }
    std::string AnalyticsLogText() {
        std::ifstream in(Engine().Get<engine::AnalyticsLog>().FilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(Analytics, TheSceneStartsBothServicesAndPreparesThePlacementsOnceConnected) {
    OfferWall().connectFrames = 10;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Attribution().isStarted());
    EXPECT_EQ(Attribution().appToken(), "dev0app0tkn1");
    EXPECT_EQ(Attribution().environment(), "production");
    EXPECT_EQ(Attribution().logLevel(), "info");
    EXPECT_FALSE(OfferWall().debugMode());
    EXPECT_EQ(OfferWall().sdkKey(), "DevOfferWallSdkKey0123456789abcdefghijABCDEFGHIJ0123456789xy");
    EXPECT_TRUE(OfferWall().placements().empty()) << "nothing is prepared before the connection";
    EXPECT_FALSE(OfferWallConnector::CanPlacementShow(OfferWallConnector::FinishNews));

    ASSERT_TRUE(run->RunUntil([this] { return AllReady(); }, {60}));
    std::vector<std::string> prepared;
    for (const auto& placement : OfferWall().placements()) prepared.push_back(placement->name());
    EXPECT_EQ(prepared, (std::vector<std::string>{"FinishNews", "ShortenPresentChanceWaitTime", "StartGacha",
                                                  "StartShop", "RecoverStamina"}));
    for (const auto& placement : OfferWall().placements()) EXPECT_EQ(placement->requestCount(), 1) << placement->name();
    run->Step(60);
    EXPECT_EQ(OfferWall().placements().size(), 5u) << "prepared once per process";
    // The services' keys are never written to the record.
    std::string log = AnalyticsLogText();
    EXPECT_EQ(log.find("dev0app0tkn1"), std::string::npos);
    EXPECT_EQ(log.find("DevOfferWallSdkKey"), std::string::npos);
}

TEST_F(Analytics, OnlyTheLastShowingsCallbackRunsAndADismissedPlacementIsRequestedAgain) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(run->RunUntil([this] { return AllReady(); }, {60}));
    OfferWall().autoDismiss = false;
    std::vector<std::string> dismissed;
    OfferWallConnector::ShowPlacement("StartGacha", [&] { dismissed.push_back("first"); });
    OfferWallConnector::ShowPlacement("StartShop", [&] { dismissed.push_back("second"); });
    run->Step(5);
    auto gacha = OfferWall().placements()[2];
    ASSERT_EQ(gacha->name(), "StartGacha");
    ASSERT_TRUE(gacha->isShowing());
    gacha->Dismiss();
    EXPECT_EQ(dismissed, (std::vector<std::string>{"second"}));
    EXPECT_EQ(gacha->requestCount(), 2);
    EXPECT_TRUE(run->RunUntil([] { return OfferWallConnector::CanPlacementShow("StartGacha"); }, {5}));
    // The callback stays: the other dismissal runs it again.
    OfferWall().placements()[3]->Dismiss();
    EXPECT_EQ(dismissed, (std::vector<std::string>{"second", "second"}));

    // With the automatic end the showing ends by itself and its content comes again.
    OfferWall().autoDismiss = true;
    bool ended = false;
    OfferWallConnector::ShowPlacement("FinishNews", [&] { ended = true; });
    EXPECT_TRUE(run->RunUntil([&] { return ended; }, {10}));
    EXPECT_TRUE(run->RunUntil([] { return OfferWallConnector::CanPlacementShow("FinishNews"); }, {10}));
}

TEST_F(Analytics, BeforeTheConnectionNothingIsShownAndNoCallbackRuns) {
    OfferWall().refuseConnection = true;
    ASSERT_TRUE(Start());
    run->Step(30);
    bool called = false;
    EXPECT_FALSE(OfferWallConnector::IsConnected());
    EXPECT_FALSE(OfferWallConnector::CanPlacementShow("RecoverStamina"));
    OfferWallConnector::ShowPlacement("RecoverStamina", [&] { called = true; });
    run->Step(30);
    EXPECT_FALSE(called);
    EXPECT_TRUE(OfferWall().placements().empty());
    // Events go to the library as they come.
    OfferWallConnector::TrackTutorial(2);
    EXPECT_EQ(OfferWallCalls().back(), R"(TrackEvent ["チュートリアル「利用規約確認完了」",null,null,null,0])");
}

// Account creation while the device is offline: the registration then finds no connection; once the
// network is back and the library connects, the scene registers the user code, once.
TEST_F(Analytics, AnAccountMadeOfflineIsRegisteredOnceTheServiceConnects) {
    SetNetwork(false);
    ASSERT_TRUE(Start());
    run->Step(10);
    StoreUser();
    ASSERT_TRUE(game::UserCreatorServices::Installed().RegisterOfferWall);
    game::UserCreatorServices::Installed().RegisterOfferWall();
    EXPECT_FALSE(OfferWall().userId().has_value());
    EXPECT_FALSE(game::Prefs::Get(game::PrefsKeys::DidRegisterOfferWall));

    SetNetwork(true);
    ASSERT_TRUE(run->RunUntil([this] { return OfferWall().userId().has_value(); }, {30}));
    EXPECT_EQ(*OfferWall().userId(), "684201357");
    EXPECT_TRUE(game::Prefs::Get(game::PrefsKeys::DidRegisterOfferWall));

    // Account creation's call after that, and later connections, register nothing more.
    game::UserCreatorServices::Installed().RegisterOfferWall();
    run->Step(30);
    int registrations = 0;
    for (const std::string& call : OfferWallCalls()) registrations += call.rfind("SetUserId", 0) == 0;
    EXPECT_EQ(registrations, 1);
    // The services are given the public code only.
    std::string log = AnalyticsLogText();
    EXPECT_NE(log.find("684201357"), std::string::npos);
    EXPECT_EQ(log.find("s3cr3t-of-the-account-0451"), std::string::npos);
    EXPECT_EQ(log.find("token-of-the-session-7781"), std::string::npos);
    EXPECT_EQ(log.find("REF0451"), std::string::npos);
}

// Online at account creation, the call of account creation registers at once.
TEST_F(Analytics, AnAccountMadeOnlineIsRegisteredByAccountCreation) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(run->RunUntil([] { return OfferWallConnector::IsConnected(); }, {30}));
    StoreUser();
    game::UserCreatorServices::Installed().RegisterOfferWall();
    EXPECT_EQ(OfferWall().userId(), "684201357");
    EXPECT_TRUE(game::Prefs::Get(game::PrefsKeys::DidRegisterOfferWall));
}

// An installation registered before (a later process) does not register again.
TEST_F(Analytics, AnInstallationRegisteredBeforeIsNotRegisteredAgain) {
    game::Prefs::Set(game::PrefsKeys::DidRegisterOfferWall, true);
    StoreUser();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(run->RunUntil([] { return OfferWallConnector::IsConnected(); }, {30}));
    run->Step(5);
    game::UserCreatorServices::Installed().RegisterOfferWall();
    EXPECT_FALSE(OfferWall().userId().has_value());
}

}  // namespace

namespace {

// The connector's state belongs to the engine that connected it: a later engine (a later run of the
// tests, possibly where the earlier one lived) prepares, shows and hears dismissals afresh.
TEST(OfferWallPerEngine, ALaterEngineStartsAfresh) {
    ASSERT_TRUE(test_support::LoadConfiguration());
    OfferWallConnector::Reset();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        test_support::TempFolder folder;
        engine::Engine engine;
        engine.Get<engine::DataFolder>().SetPath(folder.Path());
        EXPECT_FALSE(OfferWallConnector::IsConnected());
        OfferWallConnector::Initialize();
        engine.Run(2, 1.0f / 30);
        ASSERT_TRUE(OfferWallConnector::IsConnected());
        OfferWallConnector::PreparePlacements();
        engine.Run(2, 1.0f / 30);
        ASSERT_TRUE(OfferWallConnector::CanPlacementShow("RecoverStamina"));
        bool dismissed = false;
        OfferWallConnector::ShowPlacement("RecoverStamina", [&] { dismissed = true; });
        engine.Run(2, 1.0f / 30);
        EXPECT_TRUE(dismissed);
        EXPECT_EQ(engine.Get<engine::OfferWallService>().placements().size(), 5u);
    }
    OfferWallConnector::Reset();
}

}  // namespace
