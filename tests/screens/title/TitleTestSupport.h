// The logo, the prologue and the title as the application meets them: the test server on loopback (one
// process per test suite), and runs of the application in one data folder of the test's own. A run is
// one engine: the encrypted database, the stacker with the message-box, transition, loading and web-view
// overlays as required scenes, the after-title overlays, the real "Logo", "Prologue" and "Title" and
// stand-ins of the screens they lead to ("StageSelect", "Home", "AssetDownload") that note their arrival,
// the sound player and the API client and manager on the system object.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/BattleRulesServices.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseAccessBoxes.h"
#include "data/Prefs.h"
#include "data/UserTables.h"
#include "engine/Analytics.h"
#include "engine/Configuration.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/TempFolder.h"
#include "engine/VideoPlayer.h"
#include "framework/AfterTitleOverlayScenes.h"
#include "framework/OverlayScenes.h"
#include "net/ChangeUpload.h"
#include "net/DataUpdateValidator.h"
#include "screens/home/OfferWallConnector.h"
#include "screens/missions/MissionManager.h"
#include "screens/title/DamagedDatabase.h"
#include "screens/title/LogoScene.h"
#include "screens/title/LogoSceneController.h"
#include "screens/title/PrologueScene.h"
#include "screens/title/TitleScene.h"
#include "screens/title/TitleSceneController.h"
#include "support/AppServerTest.h"
#include "support/AppTest.h"
#include "support/TestServer.h"
#include "ui/MessageBoxScene.h"
#include "ui/SceneFailureBox.h"
#include "web/WebViewScene.h"

namespace title_tests {

using testserver_tests::ojson;
using test_support::Arrivals;
using test_support::BoxView;
using test_support::Frames;
using States = game::TitleSceneController::States;

inline const BoxView kQuitBox{"ゲームを終了します。\nよろしいですか？", {"はい", "いいえ"}};
inline const BoxView kNotConnectedBox{"ネットワークに接続されていません。", {"OK"}};
inline const BoxView kDamagedDataBox{"データが破損した可能性があります\nデータ修復をお試しください", {"おっけ～"}};

class TitleTest : public test_support::AppServerTest {
protected:
    static constexpr const char* MusicRequestPath = "resources:///AudioRequests/BGM_002/BGM_002";



    // Starts the application in the test's data folder on `firstScene`; `beforeStart` runs once the
    // database is open and the API is set up, before the first screen loads.
    void StartRun(const std::string& firstScene = "Logo", const std::function<void()>& beforeStart = {}) {
        BeginRun(dataPath);
        engine::Engine& engine = run->engine;
        game::ChangeUpload::Install();
        // As the application's start-up opens it: a file that cannot be opened is set aside.
        game::DamagedDatabase::Open();
        Arrivals().clear();

        game::MessageBoxScene::Register();
        game::SceneFailureBox::Install();
        game::OverlayScenes::Register();
        game::AfterTitleOverlayScenes::Register();
        game::WebViewScene::Register();
        game::LogoScene::Register();
        game::PrologueScene::Register();
        game::TitleScene::Register();
        for (const char* name : {"StageSelect", "Home", "AssetDownload"}) test_support::RegisterStandIn(name);
        test_support::UseShippedStackSettings(engine, run->settings,
                                              {"MessageBox", "Transition", "Loading", "WebView"});
        test_support::ScreenRun::StartOptions options;
        options.click = false;
        options.beforeStacker = [this, beforeStart] {
            // The title's music, as the built-in sound group gives it to the sound player.
            auto* music = run->engine.Get<engine::Resources>().Load<game::AudioRequest>(MusicRequestPath);
            ASSERT_NE(music, nullptr);
            run->audio->AddRequest(*music);
            run->InitializeAPI(Base());
            if (beforeStart) beforeStart();
        };
        ASSERT_TRUE(run->StartWithAPI(firstScene, options));
    }

    bool RunUntil(const std::function<bool()>& condition, Frames cap = {}) { return run->RunUntil(condition, cap); }
    bool RunUntilIdle() { return run->RunUntilIdle(); }
    bool RunUntilScreen(const std::string& name, Frames cap = {}) { return run->RunUntilScreen(name, cap); }
    std::vector<std::string> Screens() { return run->Screens(); }
    static std::vector<BoxView> OpenBoxes() { return test_support::OpenBoxes(); }
    bool RunUntilBoxes(const std::vector<BoxView>& boxes) {
        return RunUntil([&] { return OpenBoxes() == boxes && run->Settled(); });
    }
    void Press(const std::string& label) { ASSERT_TRUE(run->Press(label)) << "no button " << label; }
    // Taps the object at that path; false when there is none or the tap did not reach it.
    bool Tap(const std::string& path) {
        engine::GameObject* target = run->driver.Find(path);
        if (!target || !run->driver.Press(target)) return false;
        Step();
        return true;
    }

    // ---- the title

    game::TitleSceneController* Title() { return run->stacker->FindSceneController<game::TitleSceneController>(); }
    game::LogoSceneController* Logo() { return run->stacker->FindSceneController<game::LogoSceneController>(); }
    engine::Video& Video() { return Engine().Get<engine::Video>(); }
    // Until the title is the only screen, settled in Idle, with its opening movie over (tapped away when
    // `skipMovie`, else played to its end).
    void RunUntilTitleIdle(bool skipMovie = true) {
        ASSERT_TRUE(RunUntil([this] {
            return Screens() == std::vector<std::string>{"Title"} && run->Settled() && Title() &&
                   Title()->CurrentState() == States::Idle;
        })) << "the title did not come up";
        if (skipMovie && Video().IsFullScreenMoviePlaying()) run->driver.Tap({10, 10});
        ASSERT_TRUE(
            RunUntil([this] { return !Video().IsFullScreenMoviePlaying() && !run->driver.input().HasPending(); }));
        Step();
    }
    // Starts a run on the title (the logo skipped by its first scene) and waits for Idle.
    void StartOnTitle(const std::function<void()>& beforeStart = {}) {
        StartRun("Title", beforeStart);
        if (::testing::Test::HasFatalFailure()) return;
        RunUntilTitleIdle();
    }
    // A tap on the title's background.
    void TapBackground() { ASSERT_TRUE(Tap("Title/Background")) << "the background took no tap"; }

    // ---- the account and the network

    // An account made through the client, its policy accepted and data versions installed as the server
    // announces them, in a run that is then ended: the folder is one of a player who has played before.
    void PrepareAccount(bool storedVersions = true) {
        StartRun("Title");
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(run->CreateAccount("title tests"));
        ASSERT_TRUE(RunUntil([] { return game::DatabaseAccess::SelectFrom<game::User>().Count() == 1; }));
        game::Prefs::Set(game::PrefsKeys::DidAcceptUserPolicy, true);
        game::Prefs::Set(game::PrefsKeys::MasterDataBundleVersionCode, storedVersions ? 1 : 0);
        game::Prefs::Set(game::PrefsKeys::AssetBundleVersionCode, storedVersions ? 1 : 0);
        EndRun();
    }
    static void SetOffline(engine::Engine& engine) {
        engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::NotReachable;
    }
    std::string AccessToken() { return run->manager->AccessToken(); }

    // The requests the server has seen for a path since the log was last cleared.
    static int Requests(const std::string& path) {
        int count = 0;
        const ojson log = Admin("GET", "/requests");
        for (const auto& request : log["requests"])
            if (request["path"].get<std::string>() == "/api" + path) ++count;
        return count;
    }

    // The offer-wall events reported in this run, by name.
    std::vector<std::string> OfferWallEvents() {
        std::vector<std::string> names;
        for (const auto& record : Engine().Get<engine::AnalyticsLog>().RecordsOf("offer_wall"))
            if (record.call == "TrackEvent") names.push_back(record.args[0].get<std::string>());
        return names;
    }

    // The data folder of the next run; the test's own folder when empty (a second device sets it).
    std::string dataPath;
};

}  // namespace title_tests
