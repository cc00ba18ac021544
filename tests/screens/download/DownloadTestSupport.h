// The download screen as the application meets it: the test server on loopback (one process per test
// suite, with its content), and runs of the application in one data folder of the test's own. A run is
// one engine: the encrypted database, the stacker with the message-box, transition and loading
// overlays as required scenes, the after-title overlays, the real "AssetDownload" screen and two
// stand-ins "Title" and "Home" that note their arrival, the sound player and the API client and manager
// on the system object, the asset library pointed at the server with the download's error handler.
// A run can be ended half way and a new one started in the same folder, as a killed application is
// started again.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "assets/Asset.h"
#include "assets/AssetLibraryStartup.h"
#include "data/AssetBundle.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseAccessBoxes.h"
#include "data/Prefs.h"
#include "data/UserDataServices.h"
#include "engine/Analytics.h"
#include "engine/AssetBundleCache.h"
#include "engine/Canvas.h"
#include "engine/Configuration.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/TempFolder.h"
#include "engine/UITestDriver.h"
#include "framework/AfterTitleOverlayScenes.h"
#include "framework/AudioPlayer.h"
#include "framework/OverlayScenes.h"
#include "framework/SceneController.h"
#include "framework/SceneStacker.h"
#include "framework/SceneUISettings.h"
#include "framework/TransitionSceneController.h"
#include "net/API.h"
#include "net/APIManager.h"
#include "net/APIManagerStartup.h"
#include "net/DataUpdateValidator.h"
#include "net/Endpoints.h"
#include "net/ServerConfig.h"
#include "screens/download/AssetDownloadErrorHandler.h"
#include "screens/download/AssetDownloadScene.h"
#include "screens/download/AssetDownloadSceneController.h"
#include "battle/rules/BattleRulesServices.h"
#include "screens/home/OfferWallConnector.h"
#include "screens/missions/MissionManager.h"
#include "ui/LocalizedText.h"
#include "ui/MainSceneController.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxOneButton.h"
#include "support/AppServerTest.h"
#include "support/AppTest.h"
#include "support/TestServer.h"
#include "ui/MessageBoxScene.h"
#include "ui/SceneFailureBox.h"

namespace download_tests {

using testserver_tests::ojson;

using test_support::Arrival;
using test_support::ArrivalController;
using test_support::Arrivals;
using test_support::BoxView;
using test_support::Frames;
using test_support::RegisterStandIn;

// One run of the application.
using AppRun = test_support::AppRun;

class DownloadTest : public test_support::AppServerTest {
protected:
    void SetUp() override {
        AppServerTest::SetUp();
        if (HasFatalFailure()) return;
        StartRun();
    }

    // The configuration document the test server publishes for this app.
    static game::ServerConfig Published() { return test_support::PublishedServerConfig(Base()); }

    // Starts the application in the test's data folder; steps until the stacker has started with
    // "Title" on stack 2.
    void StartRun() {
        BeginRun();
        engine::Engine& engine = run->engine;
        game::DatabaseAccess::Open();
        Arrivals().clear();

        game::MessageBoxScene::Register();
        game::SceneFailureBox::Install();
        game::OverlayScenes::Register();
        game::AfterTitleOverlayScenes::Register();
        game::AssetDownloadScene::Register();
        RegisterStandIn("Title");
        RegisterStandIn("Home");
        test_support::UseShippedStackSettings(engine, run->settings, {"MessageBox", "Transition", "Loading"});
        test_support::ScreenRun::StartOptions options;
        options.click = false;
        options.beforeStacker = [this] {
            run->InitializeAPI(Base());
            game::AssetLibraryStartup assets(&game::AssetDownloadErrorHandler::OnDownloadError,
                                             &game::DataUpdateValidator::ShowAssetBundleErrorMB);
            assets.Initialize(game::ServerConfig::Load().AssetBundleHost());
            assets.SetAssetBundleVersionCode(game::Prefs::Get(game::PrefsKeys::AssetBundleVersionCode));
            assets.InstallDownloadErrorHandler();
            assets.InstallExpiredCacheHandler();
        };
        ASSERT_TRUE(run->StartWithAPI("Title", options));
        ASSERT_TRUE(RunUntil([this] { return Screens() == std::vector<std::string>{"Title"} && Settled(); }));
        Arrivals().clear();
    }


    // Steps frames until the condition holds, within the frame cap; each frame first runs `everyFrame`
    // when given.
    bool RunUntil(const std::function<bool()>& condition, Frames cap = {},
                  const std::function<void()>& everyFrame = {}) {
        return run->RunUntil(condition, cap, everyFrame);
    }
    // Until the condition holds or `frames` frames have run.
    bool FramesUntil(const std::function<bool()>& condition, int frames = 20000) {
        return run->RunUntil(condition, Frames{frames});
    }
    bool RunUntilIdle() { return run->RunUntilIdle(); }
    bool Settled() { return run->Settled(); }
    // Until stack 2 shows only that screen and nothing changes.
    bool RunUntilScreen(const std::string& name, Frames cap = {}) { return run->RunUntilScreen(name, cap); }

    // An account made through the client; every later request carries its token. Its answer also
    // carries the versions the server announces.
    void CreateAccount() { ASSERT_TRUE(run->CreateAccount("download tests")); }
    // A plain synchronisation, so that the client hears the versions the server announces now.
    void Synchronise() {
        auto sync = game::UserDataUpdateAPI::CreateRequest();
        run->api->Call(sync);
        ASSERT_TRUE(RunUntilIdle());
    }

    // The installed versions.
    static void Installed(int masterData, int assetBundles) {
        game::Prefs::Set(game::PrefsKeys::MasterDataBundleVersionCode, masterData);
        game::Prefs::Set(game::PrefsKeys::AssetBundleVersionCode, assetBundles);
    }
    static int InstalledMasterData() { return game::Prefs::Get(game::PrefsKeys::MasterDataBundleVersionCode); }
    static int InstalledAssetBundles() { return game::Prefs::Get(game::PrefsKeys::AssetBundleVersionCode); }

    // The settings file as it lies on disk.
    ojson PrefsOnDisk() {
        std::ifstream in(Engine().Get<engine::PlayerPrefs>().FilePath());
        return ojson::parse(in, nullptr, false);
    }

    // The version check as the title runs it: the download box, whose "開始" is pressed; steps until
    // "AssetDownload" has come up.
    void StartDownloadThroughVersionCheck() {
        game::DataUpdateValidator::ValidateData([] { ADD_FAILURE() << "the version check found nothing to download"; });
        ASSERT_TRUE(RunUntil([this] { return run->driver.FindButton("開始") != nullptr; })) << "no download box";
        Press("開始");
        ASSERT_TRUE(RunUntil([this] { return Controller() != nullptr; }));
    }

    // Brings "AssetDownload" up directly with these arguments.
    void StartDownload(std::shared_ptr<game::SceneArguments> arguments) {
        run->stacker->ClearAndPush("AssetDownload", std::move(arguments));
        ASSERT_TRUE(RunUntil([this] { return Controller() != nullptr; }));
    }

    game::AssetDownloadSceneController* Controller() {
        return run->stacker->FindSceneController<game::AssetDownloadSceneController>();
    }
    std::string Label() {
        auto* controller = Controller();
        if (!controller || !controller->downloadIndicator) return "<none>";
        return controller->downloadIndicator->progressText->text;
    }

    // The difference lists as the server answers them for the installed versions (through its API,
    // with the account's token).
    ojson Difference(const std::string& endpoint, const std::string& form) {
        testserver_tests::ApiOptions options;
        options.accessToken = run->manager->AccessToken();
        options.masterDataVersion = InstalledMasterData();
        options.assetBundleVersion = InstalledAssetBundles();
        return testserver_tests::Api(Base(), endpoint, form, options).Json()["response_data"];
    }
    static std::string Cookie(const ojson& difference) {
        return testserver_tests::FormatCookie(difference["cloudfront_cookie"].get<std::string>());
    }
    static game::AssetBundle BundleRow(const ojson& row) {
        game::AssetBundle bundle;
        bundle.id = row["id"].get<int>();
        bundle.platform = game::Platform::Android;
        bundle.path = row["path"].get<std::string>();
        bundle.name = row["name"].get<std::string>();
        bundle.version_code = row["version_code"].get<int>();
        bundle.size = row["size"].get<int>();
        bundle.crc = row["crc"].get<std::string>();
        bundle.url = row["url"].get<std::string>();
        bundle.is_deleted = row["is_deleted"].get<bool>();
        return bundle;
    }

    // The requests the server has seen for a path prefix since the log was last cleared.
    static std::vector<std::string> RequestedPaths(const std::string& prefix) {
        std::vector<std::string> paths;
        const ojson log = Admin("GET", "/requests");
        for (const auto& request : log["requests"]) {
            std::string path = request["path"].get<std::string>();
            if (path.starts_with(prefix)) paths.push_back(path);
        }
        return paths;
    }

    // The open boxes, oldest first.
    static std::vector<BoxView> OpenBoxes() { return test_support::OpenBoxes(); }

    // Taps the active button with that label and lets the tap's frames run.
    void Press(const std::string& label) { ASSERT_TRUE(run->Press(label)); }

    // The scenes of stack 2, bottom first.
    std::vector<std::string> Screens() { return run->Screens(); }

    // The offer-wall events reported in this run, by name.
    std::vector<std::string> OfferWallEvents() {
        std::vector<std::string> names;
        for (const auto& record : Engine().Get<engine::AnalyticsLog>().RecordsOf("offer_wall"))
            if (record.call == "TrackEvent") names.push_back(record.args[0].get<std::string>());
        return names;
    }

    // The rows of a master table in the content the server publishes.
    static ojson ContentRows(const std::string& table) {
        std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/content/master/" + table + ".json");
        return ojson::parse(in);
    }

};

}  // namespace download_tests
