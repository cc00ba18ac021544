#pragma once
// The entry check of a screen that asks the server before it opens (the gacha, the shop), as the
// player meets it: the test server on loopback (one process per test suite, with its content and its
// web-view pages), and one run of the application per test in a data folder of its own. A run is one
// engine with the stacker, the message-box and web-view overlays, stand-ins of the screens on stack 2,
// the API client and manager on the system object pointed at the server by the stored server
// configuration, the version check behind the entry checks and the screen's Install(), as the
// executable wires them. The account is made on the server and its token handed to the manager.
//
// The player opens the news page of the web-view host, taps the link that leads to the screen, closes
// the page's dialog and sees either the screen on stack 2 or the box that keeps them out.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "data/Prefs.h"
#include "engine/Configuration.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/TempFolder.h"
#include "engine/UITestDriver.h"
#include "engine/WebView.h"
#include "framework/SceneStacker.h"
#include "net/API.h"
#include "net/APIManager.h"
#include "net/APIManagerStartup.h"
#include "net/DataUpdateValidator.h"
#include "net/ScreenEntryCheck.h"
#include "net/ServerConfig.h"
#include "support/ArrivalScreens.h"
#include "testserver/ServerHarness.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/MessageBoxScene.h"
#include "ui/MessageBoxSimple.h"
#include "ui/URLSchemeController.h"
#include "web/WebViewScene.h"
#include "web/WebViewSceneController.h"
#include "web/WebViewSceneMessageBox.h"
#include "web/WebViewURL.h"

namespace entry_check_tests {

using testserver_tests::ojson;

// The screen under test: its name on stack 2, the label of the news page's link to it, its maintenance
// endpoint and the Install() that puts its check behind the links.
struct CheckedScreen {
    std::string name;
    std::string linkLabel;
    std::string endpoint;
    std::function<void()> install;
};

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

// A maintenance the server announces for the screen's endpoint, and the box it leads to.
struct Maintenance {
    const char* name;
    int responseCode;
    const char* message;  // the box's text before the server's message
};

inline std::ostream& operator<<(std::ostream& out, const Maintenance& m) { return out << m.name; }

// The server's message of a maintenance.
inline constexpr const char* MaintenanceNote = "15:00まで";

class EntryCheckTest : public ::testing::Test {
protected:
    // The screen of the test binary.
    virtual CheckedScreen Screen() const = 0;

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
        screen = Screen();

        engine.Get<engine::DataFolder>().SetPath(folder.Path());
        engine::Log::SetEnabled(true);
        game::LocalizedText::Reset();
        game::DataUpdateValidator::Reset();
        test_support::Arrivals().clear();
        game::MessageBoxScene::Register();
        game::WebViewScene::Register();
        for (const char* name : {"Home", "Gacha", "Shop", "AssetDownload"}) test_support::RegisterStandIn(name);
        settings.requireSceneNames = {game::MessageBoxScene::SceneName, game::WebViewSceneController::SceneName};
        settings.stackSettings = {
            {2, {"Home", "Gacha", "Shop", "AssetDownload"}, false},
            {12, {game::MessageBoxScene::SceneName}, false},
            {13, {game::WebViewSceneController::SceneName}, false},
        };

        // The wiring of the executable.
        const std::string base = server->Base();
        game::ServerConfig::Save(
            game::ServerConfig("Local", base + "/api/", base + "/assetbundle/", base + "/webview/", base + "/master_data/", false));
        game::APIManagerServices::Installed().LoadAPIHost = [] { return game::ServerConfig::Load().APIHost(); };
        game::WebViewURL::SetHostURL("");
        game::WebViewURLServices::Installed().StoredWebViewHost = [] { return game::ServerConfig::Load().WebViewHost(); };
        game::ScreenEntryCheckServices::Installed().ValidateAll = [](std::function<void()> action) {
            game::DataUpdateValidator::ValidateAll(std::move(action));
        };
        game::URLSchemeServices::Installed() = {};
        screen.install();
        // The data of the server's versions is installed.
        game::Prefs::Set(game::PrefsKeys::MasterDataBundleVersionCode, 1);
        game::Prefs::Set(game::PrefsKeys::AssetBundleVersionCode, 1);

        engine.SetActiveScene(engine.Get<engine::SceneManager>().LoadScene("Home"));
        engine::GameObject* system = engine::GameObject::Create("System");
        engine.DontDestroyOnLoad(system);
        stacker = system->AddComponent<game::SceneStacker>();
        game::APIManagerStartup::AddSingletons(*system);
        game::APIManagerStartup().Initialize();
        api = system->GetComponent<game::API>();
        manager = system->GetComponent<game::APIManager>();
        ASSERT_NE(api, nullptr);
        ASSERT_NE(manager, nullptr);
        engine::TaskHandle init = stacker->StartCoroutine(stacker->Initialize(&settings));
        ASSERT_TRUE(RunUntil([&] { return init.IsDone(); }));
        ASSERT_TRUE(RunUntil([&] { return Screens() == std::vector<std::string>{"Home"}; }));
        webView = stacker->FindSceneController<game::WebViewSceneController>();
        ASSERT_NE(webView, nullptr);
        dialog = webView->GetMessageBox<game::MessageBoxWebView>();
        ASSERT_NE(dialog, nullptr);
        CreateAccount();
        test_support::Arrivals().clear();
        Admin("POST", "/requests/clear");
    }

    void TearDown() override {
        game::ScreenEntryCheckServices::Installed() = {};
        game::URLSchemeServices::Installed() = {};
        game::APIManagerServices::Installed().LoadAPIHost = nullptr;
        game::WebViewURL::SetHostURL("");
        game::WebViewURLServices::Installed().StoredWebViewHost = nullptr;
        game::DataUpdateValidator::Reset();
        game::LocalizedText::Reset();
    }

    static ojson Admin(const std::string& method, const std::string& path, const ojson& body = ojson::object()) {
        return testserver_tests::Admin(server->Base(), method, path, body);
    }

    // A maintenance of the screen's endpoint for the next `count` requests.
    void ScriptMaintenance(int responseCode, int count = 1) {
        ojson fault = ojson::object();
        fault["path"] = "/api" + screen.endpoint;
        fault["response_code"] = responseCode;
        fault["error_message"] = MaintenanceNote;
        fault["count"] = count;
        Admin("POST", "/faults", fault);
    }

    // An account of the server whose first rows are already delivered; its token is the manager's.
    void CreateAccount() {
        testserver_tests::HttpResult created =
            testserver_tests::Api(server->Base(), "/user/create", R"({"platform":2,"device_name":"entry check"})");
        const ojson envelope = created.Json();
        ASSERT_EQ(envelope.value("response_code", 0), 1) << created.body;
        testserver_tests::ApiOptions options;
        options.accessToken = envelope["response_data"]["access_token"].get<std::string>();
        for (const auto& operation : envelope["user_data_update_operations"]) {
            ojson finish = ojson::object();
            finish["operation_id"] = operation["operation_id"];
            ASSERT_EQ(testserver_tests::Api(server->Base(), "/operation/finish", finish.dump(), options).Json()["response_code"], 1);
        }
        manager->UpdateAccessToken(options.accessToken);
    }

    // Steps frames of 1/30 s until the condition holds; false when it has not held within the frame cap.
    bool RunUntil(const std::function<bool()>& condition, int frames = 30000) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            driver.Step();
            std::this_thread::yield();
        }
        return condition();
    }
    bool Idle() { return !api->IsCalling() && api->RequestQueue().empty(); }
    bool Settled() { return Idle() && !stacker->IsAnyStackInProcessOfStacking(); }

    // The page the news link of a home banner shows: "webview:topics?p=1", loaded from the server.
    void OpenNews() {
        game::URLSchemeController().CheckURLScheme("webview:topics?p=1");
        const std::string url = server->Base() + "/webview/topics?p=1";
        ASSERT_TRUE(RunUntil([&] { return Page() && Page()->url() == url && !Page()->isLoading(); }))
            << "the news page did not load";
        ASSERT_EQ(Page()->statusCode(), 200);
    }
    engine::EmbeddedWebView* Page() {
        game::WebViewController* area = dialog->webView.Get();
        return area ? area->webView.Get() : nullptr;
    }
    // Taps the link with that text on the page shown: the web view hands the link to the application.
    void TapLink(const std::string& label) {
        ASSERT_NE(Page(), nullptr);
        const std::string content = Page()->content();
        const std::regex anchor(R"re(<a href="([^"]*)">([^<]*)</a>)re");
        for (auto it = std::sregex_iterator(content.begin(), content.end(), anchor); it != std::sregex_iterator(); ++it) {
            if ((*it)[2] != label) continue;
            Page()->ReceiveMessageFromPage((*it)[1]);
            return;
        }
        FAIL() << "no link \"" << label << "\" on the page";
    }
    // The page's dialog closed with its close button.
    void CloseDialog() {
        ASSERT_TRUE(driver.PressButton("WebView/MessageBoxWebView/CloseButton")) << "the dialog's close button";
        driver.Step();
        ASSERT_EQ(webView->CurrentMessageBox(), nullptr);
    }
    // The way in as the player takes it: the news page (then `onPage`, when given), its link to the
    // screen, the dialog closed, and frames until the check has ended: a box is up (a failed request
    // waits for its answer there), or the screen has come up with nothing left to send.
    void FollowLinkToTheScreen(const std::function<void()>& onPage = {}) {
        OpenNews();
        if (onPage) onPage();
        TapLink(screen.linkLabel);
        EXPECT_EQ(Page(), nullptr) << "the link closes the page";
        CloseDialog();
        ASSERT_TRUE(RunUntil([&] {
            return !stacker->IsAnyStackInProcessOfStacking() && (!OpenBoxes().empty() || (Idle() && Screens().size() > 1));
        })) << "neither a box nor a screen came up";
    }

    // The open boxes, oldest first.
    std::vector<BoxView> OpenBoxes() const {
        std::vector<BoxView> boxes;
        auto* boxManager = game::MessageBoxManager::Instance();
        for (int i = 0; boxManager && i < boxManager->ActiveMessageBoxCount(); ++i) {
            game::MessageBox* box = boxManager->GetMessageBoxAtIndex(i);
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
    // Taps the button with that label and lets the frames of the tap run.
    void Press(const std::string& label) {
        ASSERT_TRUE(driver.PressButton(label)) << "no button \"" << label << "\" to press";
        driver.Step();
    }

    // The scenes of stack 2, bottom first.
    std::vector<std::string> Screens() const {
        std::vector<std::string> names;
        for (const auto& stack : stacker->Stacks())
            if (stack->StackNumber() == 2)
                for (const auto& data : stack->DataToArray()) names.push_back(data->SceneName());
        return names;
    }

    // The result codes of the requests the server got for the screen's endpoint, in order.
    std::vector<int> EndpointAnswers() {
        std::vector<int> codes;
        const ojson log = Admin("GET", "/requests?path=/api" + screen.endpoint);
        for (const auto& request : log["requests"]) {
            EXPECT_FALSE(request["headers"].value("Access-Token", "").empty()) << "a request without the account's token";
            codes.push_back(request["response_code"].is_number() ? request["response_code"].get<int>() : 0);
        }
        return codes;
    }

    // ---- The behaviours every entry check shares, checked by each screen's tests.

    // The link opens the screen once the server has let the player in.
    void ExpectTheLinkOpensTheScreen() {
        FollowLinkToTheScreen();
        EXPECT_EQ(Screens(), (std::vector<std::string>{"Home", screen.name}));
        EXPECT_TRUE(OpenBoxes().empty());
        EXPECT_EQ(EndpointAnswers(), std::vector<int>{1}) << "one signed request of the account, answered 1";
    }

    // The server's maintenance box keeps the player out, its OK leaves nothing queued, and the same link
    // lets the player in once the maintenance is over.
    void ExpectTheMaintenanceKeepsThePlayerOut(const Maintenance& maintenance) {
        ScriptMaintenance(maintenance.responseCode);
        FollowLinkToTheScreen();
        EXPECT_EQ(OpenBoxes(), (std::vector<BoxView>{{std::string(maintenance.message) + "\n" + MaintenanceNote, {"OK"}}}));
        EXPECT_EQ(Screens(), std::vector<std::string>{"Home"});
        Press("OK");
        ASSERT_TRUE(RunUntil([&] { return Settled(); })) << "the failed request is still queued";
        EXPECT_TRUE(OpenBoxes().empty());
        EXPECT_EQ(Screens(), std::vector<std::string>{"Home"});

        FollowLinkToTheScreen();
        EXPECT_EQ(Screens(), (std::vector<std::string>{"Home", screen.name}));
        EXPECT_TRUE(OpenBoxes().empty());
        EXPECT_EQ(EndpointAnswers(), (std::vector<int>{maintenance.responseCode, 1}));
    }

    // A newer app asks first (the version check behind the request); "あとで" lets the player in.
    void ExpectANewerAppAsksFirst() {
        ojson versions = ojson::object();
        versions["latest_client_version"] = "1.1.0";
        Admin("POST", "/versions", versions);
        FollowLinkToTheScreen();
        EXPECT_EQ(OpenBoxes(), (std::vector<BoxView>{{game::DataUpdateValidator::OptionalClientUpdateMessage,
                                                      {game::DataUpdateValidator::LaterButton,
                                                       game::DataUpdateValidator::StoreButton}}}));
        EXPECT_EQ(Screens(), std::vector<std::string>{"Home"}) << "the screen opened before the player answered";
        Press(game::DataUpdateValidator::LaterButton);
        ASSERT_TRUE(RunUntil([&] { return Settled() && Screens().size() > 1; }));
        EXPECT_EQ(Screens(), (std::vector<std::string>{"Home", screen.name}));
        EXPECT_TRUE(OpenBoxes().empty());
    }

    // With the network gone while the page is read, the link brings up the manager's warning box and
    // nothing is sent.
    void ExpectNoNetworkWarning() {
        FollowLinkToTheScreen([&] {
            engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::NotReachable;
        });
        ASSERT_EQ(OpenBoxes().size(), 1u);
        EXPECT_EQ(OpenBoxes()[0].message, game::APIManager::NotReachableMessage);
        EXPECT_EQ(Screens(), std::vector<std::string>{"Home"});
        EXPECT_TRUE(EndpointAnswers().empty());
    }

    static inline testserver_tests::ServerProcess* server = nullptr;
    TempFolder folder;
    CheckedScreen screen;
    engine::Engine engine;
    engine::UITestDriver driver{engine};
    game::SceneStackSettings settings;
    game::SceneStacker* stacker = nullptr;
    game::API* api = nullptr;
    game::APIManager* manager = nullptr;
    game::WebViewSceneController* webView = nullptr;
    game::MessageBoxWebView* dialog = nullptr;
};

}  // namespace entry_check_tests
