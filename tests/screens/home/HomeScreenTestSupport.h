#pragma once
// The home screen as the player meets it: one run of the application per test in a data folder of its
// own, with the real stacker and overlays (boxes, screen changes, loading, web dialogs, analytics,
// the blurred capture), the home and its room, the sample master data, the API pointed at the test
// server and an account made through the client. The screens that home leads to are stand-ins; the
// gacha and the shop are behind their real entry checks. The banner pictures of the sample bundles
// are served as built-in resources.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ContentImport.h"
#include "assets/Asset.h"
#include "assets/SpriteResource.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseAccessBoxes.h"
#include "data/UserTables.h"
#include "engine/Analytics.h"
#include "engine/AssetBundle.h"
#include "engine/Device.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "framework/AfterTitleOverlayScenes.h"
#include "framework/OverlayScenes.h"
#include "net/ChangeUpload.h"
#include "net/ScreenEntryCheck.h"
#include "screens/gacha/GachaSceneController.h"
#include "screens/home/AnalyticsScene.h"
#include "screens/home/HomeBackgroundSceneController.h"
#include "screens/home/HomeBoxTemplates.h"
#include "screens/home/HomeScene.h"
#include "screens/home/HomeSceneController.h"
#include "screens/home/HomeServices.h"
#include "screens/home/LocalNotificationController.h"
#include "screens/home/MessageBoxMultipleLoginBonus.h"
#include "screens/home/MessageBoxSingleLoginBonus.h"
#include "screens/home/OfferWallConnector.h"
#include "screens/shop/ShopSceneController.h"
#include "support/AppTest.h"
#include "support/TestServer.h"
#include "support/TempFolder.h"
#include "ui/MessageBoxScene.h"
#include "ui/URLSchemeController.h"
#include "web/WebViewScene.h"
#include "web/WebViewSceneController.h"
#include "web/WebViewURL.h"

namespace home_screen_tests {

using testserver_tests::ojson;
using test_support::BoxView;

// The sample banners' bundle entries, handed out as built-in resources under their bundle addresses.
class BannersAsResources : public game::Asset::IURIDataConverter {
public:
    static constexpr const char* Folder = "HomeTestBanners/";

    BannersAsResources() {
        for (int banner = 1; banner <= 3; ++banner) {
            char name[32];
            std::snprintf(name, sizeof name, "HomeBanner_%04d", banner);
            std::ifstream file(std::string(CLIENT_SOURCE_DIR "/content/bundles/HomeBanners/") + name + ".json");
            std::stringstream text;
            text << file.rdbuf();
            const nlohmann::json bundle = nlohmann::json::parse(text.str());
            for (const auto& asset : bundle["assets"]) {
                const std::string entry = asset["name"].get<std::string>();
                const nlohmann::json data = asset["data"];
                engine::ResourceRegistry::Instance().RegisterAsset(
                    std::string(Folder) + name + "/" + entry, [data]() -> std::unique_ptr<engine::Object> {
                        auto sprite = std::make_unique<game::SpriteResource>();
                        std::string error;
                        if (!sprite->FromJson(data, error)) return nullptr;
                        return sprite;
                    });
            }
        }
    }

    game::Asset::URIData Convert(std::string_view uri) override {
        const std::string prefix = "assetbundle:///HomeBanners/";
        if (uri.substr(0, prefix.size()) == prefix) {
            game::Asset::URIData data;
            data.URI = std::string(uri);
            data.Scheme = game::Asset::URIScheme::Resources;
            data.Path = std::string(Folder) + std::string(uri.substr(prefix.size()));
            return data;
        }
        return game::Asset::URIConverter().Convert(uri);
    }
};

// Counts the showings of the object it sits on (each new comment replays the bubble's appearance; each
// Show of the loading overlay shows its root, however soon it is hidden again).
class Showings : public engine::Component {
    ENGINE_COMPONENT(Showings)
    int shown = 0;

protected:
    void OnEnable() override { ++shown; }
};

class HomeScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test_support::LoadConfiguration();
        server = &test_support::TestServer::Shared();
    }
    static void TearDownTestSuite() { server = nullptr; }

    void SetUp() override {
        ASSERT_NE(server->Port(), 0);
        server->Admin("POST", "/reset");
        test_support::Arrivals().clear();
    }
    void TearDown() override {
        if (!run) return;
        game::DatabaseAccess::Close();
        ResetServices();
        run.reset();
    }

    static void ResetServices() {
        test_support::ResetAppServices();
        game::OfferWallConnector::Reset();
        game::LocalNotificationController::ResetPendingList();
        game::HomeServices::Installed() = {};
        game::URLSchemeServices::Installed() = {};
        game::ScreenEntryCheckServices::Installed() = {};
        game::WebViewURL::SetHostURL("");
    }

    // The application on a blank screen with an account of the server; the home is not up yet.
    void StartWithAccount() {
        run = std::make_unique<test_support::AppRun>(folder.Path());
        ResetServices();
        game::DatabaseAccessBoxes::Install();
        game::ChangeUpload::Install();
        game::OfferWallConnector::Install();
        game::LocalNotificationController::Install();
        game::GachaSceneController::Install();
        game::ShopSceneController::Install();
        game::DatabaseAccess::Open();
        game::ContentImport::ImportMasterTables(CLIENT_SOURCE_DIR "/content");
        game::MessageBoxScene::Register();
        game::OverlayScenes::Register();
        game::WebViewScene::Register();
        game::AfterTitleOverlayScenes::Register();
        game::HomeBoxTemplates::Register();
        game::AnalyticsScene::Register();
        game::HomeScene::Register();
        for (const char* name : {"Blank", "Management", "StageGroupSelect", "Library", "Pool", "Gacha", "Shop",
                                 "PresentChance", "TreasureRoom"})
            test_support::RegisterStandIn(name);
        test_support::UseShippedStackSettings(run->engine, run->settings,
                                              {"MessageBox", "Transition", "Loading", "WebView", "Analytics"}, {"Blank"});
        test_support::ScreenRun::StartOptions options;
        options.click = false;
        options.beforeStacker = [this] {
            run->InitializeAPI(server->Base());
            game::Asset::Initialize("", std::make_shared<BannersAsResources>());
        };
        ASSERT_TRUE(run->StartWithAPI("Blank", options));
        ASSERT_TRUE(run->RunUntil([this] { return run->Settled(); }));
        game::WebViewURL::SetHostURL(server->Base() + "/webview/");
        ASSERT_TRUE(run->CreateAccount("home tests"));
        ASSERT_TRUE(run->RunUntil([] { return game::UserPlayingStatus::Shared() != nullptr; }));
        run->stacker->Push("BluredScreenCapturer");
        ASSERT_TRUE(run->RunUntil([this] { return run->Settled() && run->Screens(9).size() == 1; }));
        server->Admin("POST", "/requests/clear");
        test_support::Arrivals().clear();
    }

    // The home in place of the blank screen, its room loaded.
    void OpenHome() {
        run->stacker->PopAndPush("Home");
        ASSERT_TRUE(run->RunUntil([this] {
            return run->Screens() == std::vector<std::string>{"Home"} && run->Screens(1) == std::vector<std::string>{"HomeBackground"} &&
                   run->Settled();
        }));
    }

    void SetNetwork(bool on) {
        run->engine.Get<engine::Device>().internetReachability =
            on ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
    }

    game::WebViewSceneController* WebView() { return run->stacker->FindSceneController<game::WebViewSceneController>(); }
    game::HomeBackgroundSceneController* Room() {
        return run->stacker->FindSceneController<game::HomeBackgroundSceneController>();
    }

    // What is in front of the player: the web dialog's page (below the host), else the forefront box
    // ("calendar" for the multi-day bonus, "single: <message>" for the one-off, else its message);
    // empty when nothing is.
    std::string InFront() {
        if (game::WebViewSceneController* webView = WebView())
            if (auto* dialog = webView->CurrentMessageBox())
                return "page " + (dialog->webViewData ? dialog->webViewData->Url.substr(Host().size()) : std::string("?"));
        auto* manager = game::MessageBoxManager::Instance();
        const int count = manager ? manager->ActiveMessageBoxCount() : 0;
        if (count == 0) return "";
        game::MessageBox* box = manager->GetMessageBoxAtIndex(count - 1);
        if (dynamic_cast<game::MessageBoxMultipleLoginBonus*>(box)) return "calendar";
        if (auto* single = dynamic_cast<game::MessageBoxSingleLoginBonus*>(box)) return "single: " + single->Message();
        auto boxes = test_support::OpenBoxes();
        return boxes.back().message;
    }
    std::string Host() const { return server->Base() + "/webview/"; }

    bool Idle() { return !run->api->IsCalling() && run->api->RequestQueue().empty(); }

    // Closes what is in front with the back key, one after another, and lists what came, until nothing
    // comes within the frame cap.
    std::vector<std::string> CloseEverythingInTurn(int cap = 600) {
        std::vector<std::string> seen;
        for (int guard = 0; guard < 20; ++guard) {
            if (!run->RunUntil([this] { return !InFront().empty() && Idle(); }, {cap})) break;
            // The web dialog opens its page after its opening.
            run->Step(30);
            const std::string front = InFront();
            seen.push_back(front);
            run->driver.PressBackKey();
            run->Step();
            run->RunUntil([this, front] { return InFront() != front; }, {60});
        }
        return seen;
    }

    // The requests the server got on that path, in order.
    std::vector<ojson> Requests(const std::string& path) {
        const ojson log = server->Admin("GET", "/requests?path=" + path);
        std::vector<ojson> list;
        for (const auto& request : log["requests"]) list.push_back(request);
        return list;
    }

    // How often the offer wall's "FinishNews" has been shown.
    int FinishNewsShows() {
        for (const auto& placement : run->engine.Get<engine::OfferWallService>().placements())
            if (placement->name() == "FinishNews") return placement->showCount();
        return 0;
    }

    // Leaves the home for a stand-in screen by its button and comes back with the back of stack 2.
    void LeaveAndComeBack() {
        ASSERT_TRUE(run->Press("Home/ManagementButton"));
        ASSERT_TRUE(run->RunUntil([this] {
            return run->Screens() == std::vector<std::string>{"Home", "Management"} && run->Screens(1).empty() && run->Settled();
        }));
        run->stacker->Pop(2);
        ASSERT_TRUE(run->RunUntil([this] {
            return run->Screens() == std::vector<std::string>{"Home"} &&
                   run->Screens(1) == std::vector<std::string>{"HomeBackground"} && run->Settled();
        }));
    }

    static test_support::TestServer* server;
    test_support::TempFolder folder;
    std::unique_ptr<test_support::AppRun> run;
};

inline test_support::TestServer* HomeScreenTest::server = nullptr;

}  // namespace home_screen_tests
