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
#include "data/UserDataHooks.h"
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
#include "screens/missions/MissionManager.h"
#include "testserver/ServerHarness.h"
#include "ui/LocalizedText.h"
#include "ui/MainSceneController.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxOneButton.h"
#include "support/ArrivalScreens.h"
#include "ui/MessageBoxScene.h"
#include "ui/SceneFailureBox.h"

namespace download_tests {

using testserver_tests::ojson;

using test_support::Arrival;
using test_support::ArrivalController;
using test_support::Arrivals;
using test_support::RegisterStandIn;

// What one open box shows.
struct BoxView {
    std::string message;
    std::vector<std::string> buttons;
    bool operator==(const BoxView&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const BoxView& box) {
    out << "{\"" << box.message << "\" [";
    for (size_t i = 0; i < box.buttons.size(); ++i) out << (i ? ", " : "") << '"' << box.buttons[i] << '"';
    return out << "]}";
}

// One run of the application.
struct AppRun {
    AppRun() : driver(engine) {}
    engine::Engine engine;
    engine::UITestDriver driver;
    game::SceneStackSettings settings;
    engine::GameObject* system = nullptr;
    game::SceneStacker* stacker = nullptr;
    game::API* api = nullptr;
    game::APIManager* manager = nullptr;
};

class DownloadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(engine::Configuration::Global().Load(0, nullptr, &error)) << error;
        server = new testserver_tests::ServerProcess();
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(server->Port(), 0);
        Admin("POST", "/reset");
        StartRun();
    }
    void TearDown() override { EndRun(); }

    static ojson Admin(const std::string& method, const std::string& path, const ojson& body = ojson::object()) {
        return testserver_tests::Admin(server->Base(), method, path, body);
    }
    static std::string Base() { return server->Base(); }

    // The configuration document the test server publishes for this app.
    static game::ServerConfig Published() {
        std::string b = Base();
        return game::ServerConfig("Local", b + "/api/", b + "/assetbundle/", b + "/webview/", b + "/master_data/", false);
    }

    // Starts the application in the test's data folder; steps until the stacker has started with
    // "Title" on stack 2.
    void StartRun() {
        run = std::make_unique<AppRun>();
        engine::Engine& engine = run->engine;
        engine::Log::SetEnabled(true);
        engine::Log::Clear();
        engine.Get<engine::DataFolder>().SetPath(folder.Path());
        engine.Get<engine::DataFolder>().SetFreeSpaceOverride(uint64_t{64} << 30);
        game::DataUpdateValidator::Reset();
        game::MissionManager::Reset();
        game::LocalizedText::Reset();
        game::MainSceneController::Services() = {};
        game::MainSceneController::SetHasForAfterTitlePreparationFinished(false);
        game::UserDataHooks::Installed() = {};
        // The lock box as the application shows it.
        game::DatabaseAccess::SetHooks({});
        game::DatabaseAccessBoxes::Install();
        game::DatabaseAccess::Open();
        Arrivals().clear();

        game::MessageBoxScene::Register();
        game::SceneFailureBox::Install();
        game::OverlayScenes::Register();
        game::AfterTitleOverlayScenes::Register();
        game::AssetDownloadScene::Register();
        RegisterStandIn("Title");
        RegisterStandIn("Home");
        run->settings.requireSceneNames = {"MessageBox", "Transition", "Loading"};
        run->settings.stackSettings = {
            {2, {"Title", "Home", "AssetDownload"}, false},
            {7, {"DeviceInformation"}, false},
            {9, {"BluredScreenCapturer"}, false},
            {10, {"PopUI"}, false},
            {11, {"Transition"}, false},
            {12, {"MessageBox"}, false},
            {14, {"Tooltip"}, false},
            {15, {"Loading"}, false},
        };
        engine::Scene* first = engine.Get<engine::SceneManager>().LoadScene("Title");
        engine.SetActiveScene(first);
        run->system = engine::GameObject::Create("System");
        engine.DontDestroyOnLoad(run->system);
        run->stacker = run->system->AddComponent<game::SceneStacker>();
        run->system->AddComponent<game::AudioPlayer>()->Initialize(10);
        game::APIManagerStartup::AddSingletons(*run->system);
        run->api = run->system->GetComponent<game::API>();
        run->manager = run->system->GetComponent<game::APIManager>();
        game::ServerConfig::Save(Published());
        game::APIManager::LoadAPIHost() = [] { return game::ServerConfig::Load().APIHost(); };
        game::APIManagerStartup().Initialize();

        game::AssetLibraryStartup assets(&game::AssetDownloadErrorHandler::OnDownloadError,
                                         &game::DataUpdateValidator::ShowAssetBundleErrorMB);
        assets.Initialize(game::ServerConfig::Load().AssetBundleHost());
        assets.SetAssetBundleVersionCode(game::Prefs::Get(game::PrefsKeys::AssetBundleVersionCode));
        assets.InstallDownloadErrorHandler();
        assets.InstallExpiredCacheHandler();

        engine::TaskHandle init = run->stacker->StartCoroutine(run->stacker->Initialize(&run->settings));
        for (int i = 0; i < 300 && !init.IsDone(); ++i) Step();
        ASSERT_TRUE(init.IsDone());
        ASSERT_TRUE(RunUntil([this] { return Screens() == std::vector<std::string>{"Title"} && Settled(); }));
        Arrivals().clear();
    }

    // Ends the run where it stands, as a killed application.
    void EndRun() {
        if (!run) return;
        game::DatabaseAccess::Close();
        game::DatabaseAccess::SetHooks({});
        game::APIManager::LoadAPIHost() = nullptr;
        game::DataUpdateValidator::Reset();
        game::MissionManager::Reset();
        game::MainSceneController::Services() = {};
        game::MainSceneController::SetHasForAfterTitlePreparationFinished(false);
        game::UserDataHooks::Installed() = {};
        game::LocalizedText::Reset();
        game::SceneStacker::SceneFailureHandler() = nullptr;
        run.reset();
    }

    engine::Engine& Engine() { return run->engine; }
    void Step(int frames = 1) { run->driver.Step(frames); }

    // Steps frames of 1/30 s until the condition holds or the wall-clock time has passed; each frame
    // first runs `everyFrame` when given.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 20,
                  const std::function<void()>& everyFrame = {}) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step();
            if (everyFrame) everyFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // Steps frames of 1/30 s, each followed by a pause of a millisecond (the pace of a fast device),
    // until the condition holds or `frames` frames have run.
    bool FramesUntil(const std::function<bool()>& condition, int frames = 20000) {
        for (int i = 0; i < frames && !condition(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    bool RunUntilIdle() {
        return RunUntil([this] { return !run->api->IsCalling() && run->api->RequestQueue().empty(); });
    }
    bool Settled() {
        auto* transition = run->stacker->FindSceneController<game::TransitionSceneController>();
        return !run->stacker->IsAnyStackInProcessOfStacking() && !(transition && transition->NowTransitioning());
    }
    // Until stack 2 shows only that screen and nothing changes.
    bool RunUntilScreen(const std::string& name, double seconds = 30) {
        return RunUntil([this, name] { return Screens() == std::vector<std::string>{name} && Settled(); }, seconds);
    }

    // An account made through the client; every later request carries its token. Its answer also
    // carries the versions the server announces.
    void CreateAccount() {
        auto create = game::UserCreateAPI::CreateRequest();
        create->Form.platform = game::Platform::Android;
        create->Form.device_name = "download tests";
        create->OnComplete += [this](game::UserCreateAPI::Request& done) {
            run->manager->UpdateAccessToken(done.Result.ResponseData().access_token);
        };
        run->api->Call(create);
        ASSERT_TRUE(RunUntilIdle());
        ASSERT_FALSE(create->HasError()) << create->Result.Text();
    }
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
    std::vector<BoxView> OpenBoxes() const {
        std::vector<BoxView> boxes;
        auto* manager = game::MessageBoxManager::Instance();
        for (int i = 0; manager && i < manager->ActiveMessageBoxCount(); ++i) {
            game::MessageBox* box = manager->GetMessageBoxAtIndex(i);
            BoxView view;
            if (auto* simple = dynamic_cast<game::MessageBoxSimple*>(box)) view.message = simple->Message();
            if (auto* one = dynamic_cast<game::MessageBoxOneButton*>(box)) {
                if (auto* label = one->button->GetComponentInChildren<engine::Text>()) view.buttons.push_back(label->text);
            } else if (auto* several = dynamic_cast<game::MessageBoxMultipleButton*>(box)) {
                for (const auto& child : several->originalButton->transform()->parent()->gameObject()->Children())
                    if (child->activeSelf() && child.get() != several->originalButton->gameObject())
                        if (auto* label = child->GetComponentInChildren<engine::Text>()) view.buttons.push_back(label->text);
            }
            boxes.push_back(view);
        }
        return boxes;
    }

    // Taps the active button with that label and lets the tap's frames run.
    void Press(const std::string& label) {
        ASSERT_TRUE(run->driver.PressButton(label)) << "no button \"" << label << "\" to press";
        Step();
    }

    // The scenes of stack 2, bottom first.
    std::vector<std::string> Screens() {
        std::vector<std::string> names;
        for (const auto& stack : run->stacker->Stacks())
            if (stack->StackNumber() == 2)
                for (const auto& data : stack->DataToArray()) names.push_back(data->SceneName());
        return names;
    }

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

    static inline testserver_tests::ServerProcess* server = nullptr;
    TempFolder folder;
    std::unique_ptr<AppRun> run;
};

}  // namespace download_tests
