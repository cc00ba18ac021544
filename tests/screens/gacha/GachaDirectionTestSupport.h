#pragma once
// The draw scene over the wire: the lobby of GachaTestSupport.h with the real draw scene, the API
// client and manager on the system object pointed at the shared test server, and an account made
// there whose rows reach the local database through the server's operations. The mission hooks of
// the draw scene note their calls in order.
#include <set>
#include <string>
#include <vector>

#include "GachaTestSupport.h"
#include "engine/LegacyAnimation.h"
#include "engine/SceneManager.h"
#include "framework/SceneBuilder.h"
#include "ui/MainSceneController.h"
#include "net/API.h"
#include "net/APIManager.h"
#include "net/APIManagerStartup.h"
#include "net/APIScreenHooks.h"
#include "net/ChangeUpload.h"
#include "net/Endpoints.h"
#include "net/ServerConfig.h"
#include "screens/gacha/GachaDirectionScene.h"
#include "screens/gacha/GachaDirectionSceneController.h"
#include "screens/gacha/GachaDirectionServices.h"
#include "screens/gacha/GachaResultListViewPhase.h"
#include "screens/gacha/GachaResultPhase.h"
#include "screens/gacha/RockDirectionPhase.h"
#include "support/AppTest.h"
#include "support/ScopedConfiguration.h"
#include "support/TestServer.h"
#include "support/TestServerBundles.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"

namespace game::gacha_tests {

using testserver_tests::ojson;

class GachaWireTest : public GachaLobbyTest {
public:
    bool OverTheWire() const override { return true; }
    std::vector<const char*> StandIns() const override { return {"Home", "Pool", "Shop", "Title"}; }

    void SetUp() override {
        ASSERT_TRUE(test_support::LoadConfiguration());
        Server().Admin("POST", "/reset");
        GachaLobbyTest::SetUp();
        GachaDirectionScene::Register();
        RegisterLibraryDetailStandIn();
        APIScreenHooks::Install();
        ChangeUpload::Install();
        GachaDirectionServices::Installed().ProgressForFollowerChange = [this] { hooks.push_back("follower"); };
        GachaDirectionServices::Installed().ProgressForFacilityChange = [this] { hooks.push_back("facility"); };
    }
    void TearDown() override {
        GachaDirectionServices::Installed() = {};
        GachaLobbyTest::TearDown();
        APIManagerServices::Installed().LoadAPIHost = nullptr;
    }

    static test_support::TestServer& Server() { return test_support::TestServer::Shared(); }

    // The follower's library page, which the detail box's library button opens over the draw: a stand-in
    // full screen that wants every layer, the floating back button included, as the library's screens do.
    class LibraryDetailStandIn : public MainSceneController {
        ENGINE_COMPONENT(LibraryDetailStandIn)
    };
    static void RegisterLibraryDetailStandIn() {
        engine::SceneRegistry::Instance().Register("LibraryDetail", [](engine::Scene&) {
            engine::GameObject* root = SceneBuilder::CreateScreenRoot("LibraryDetail", SubScenes::All());
            root->AddComponent<LibraryDetailStandIn>();
            root->SetActive(true);
        });
    }

    // The lobby up, over an account made on the server (with its free gems set there when freeGems is
    // 0 or more).
    void StartOverTheWire(int freeGems = -1) {
        test_support::ScreenRun::StartOptions options;
        options.addSingletons = [this](engine::GameObject& system) {
            APIManagerStartup::AddSingletons(system);
            api = system.GetComponent<API>();
            manager = system.GetComponent<APIManager>();
        };
        Start(options, [this, freeGems] {
            test_support::ServeTestServerBundles();
            if (HasFatalFailure()) return;
            if (auto* group = run->engine.Get<engine::Resources>().Load<AudioRequestGroup>("AudioRequestGroups/BuiltinBGM/CommonBGM"))
                run->audio->AddRequestGroup(*group);
            ConnectAccount();
            if (freeGems >= 0 && !HasFatalFailure()) SetServerGems(freeGems);
        });
    }
    // The account's free gems changed on the server, delivered as an operation with the next answer.
    void SetServerGems(int freeGems) {
        auto status = ServerRows("UserPlayingStatus").at(0);
        status["free_gem"] = std::to_string(freeGems);
        std::string values;
        for (const auto& [name, value] : status) values += (values.empty() ? "" : ";") + name + "=" + value;
        ojson record = {{"class_name", "UserPlayingStatus"}, {"values", values}};
        Server().Admin("POST", "/operations", {{"user_id", userId}, {"update_records", ojson::array({record})}});
        api->Call(GachaMaintenanceAPI::CreateRequest());
        ASSERT_TRUE(ApiIdle());
        UserPlayingStatus::ReselectShared();
    }
    void ConnectAccount() {
        ServerConfig::Save(test_support::PublishedServerConfig(Server().Base()));
        APIManagerServices::Installed().LoadAPIHost = [] { return ServerConfig::Load().APIHost(); };
        APIManagerStartup().Initialize();
        auto create = UserCreateAPI::CreateRequest();
        create->Form.platform = Platform::Android;
        create->Form.device_name = "gacha";
        create->OnComplete += [this](UserCreateAPI::Request& done) {
            manager->UpdateAccessToken(done.Result.ResponseData().access_token);
            created = true;
        };
        api->Call(create);
        ASSERT_TRUE(ApiIdle());
        ASSERT_TRUE(created);
        UserPlayingStatus::ReselectShared();
        userId = Server().Admin("GET", "/users")["users"].back()["user_id"].get<int64_t>();
    }
    bool ApiIdle() {
        return run->RunUntil([this] { return !api->IsCalling() && api->RequestQueue().empty(); }, {3000});
    }

    // The OK of the maintenance box that the error chain shows for a refused request (a hidden template
    // elsewhere carries the same label, so the box's own button is pressed).
    [[nodiscard]] ::testing::AssertionResult PressMaintenanceBoxOk() {
        auto* box = dynamic_cast<MessageBoxMultipleButton*>(MessageBoxManager::Instance()->GetMessageBoxAtIndex(0));
        if (!box || !box->originalButton) return ::testing::AssertionFailure() << "no maintenance box";
        engine::GameObject* ok = nullptr;
        for (const auto& child : box->originalButton->transform()->parent()->gameObject()->Children())
            if (child->activeSelf() && child.get() != box->originalButton->gameObject()) ok = child.get();
        if (!ok || !run->driver.Press(ok)) return ::testing::AssertionFailure() << "the box has no OK to press";
        return ::testing::AssertionSuccess();
    }

    GachaDirectionSceneController* Direction() { return run->stacker->FindSceneController<GachaDirectionSceneController>(); }

    // The draw scene came up after its answer and nothing is moving on the stacks.
    bool DirectionUp() { return Direction() && Direction()->IsReady() && run->Settled(); }

    // An answer of /gacha/draw as the game server sends it, with the prizes and item gains given and
    // no operations (the rows that stand for them are put into the local database by the test).
    static std::string DrawAnswer(const ojson& prizes, const ojson& changedItems = ojson::array()) {
        ojson versions = Server().Admin("GET", "/versions");
        ojson envelope = ojson::object();
        envelope["response_code"] = 1;
        for (const char* key : {"latest_client_version", "force_update_client_version",
                                "latest_master_data_bundle_version_code", "force_update_master_data_bundle_version_code",
                                "latest_asset_bundle_version_code", "force_update_asset_bundle_version_code"})
            envelope[key] = versions[key];
        envelope["server_time"] = "2026-01-07T12:00:00+09:00";
        envelope["user_data_update_operations"] = ojson::array();
        envelope["error_message"] = "";
        envelope["response_data"] = {{"prizes", prizes}, {"reward_contents", ojson::array()}, {"changed_items", changedItems}};
        return envelope.dump();
    }
    // The next draw is answered with that text.
    void ScriptDraw(const std::string& answer) {
        Server().Admin("POST", "/faults", {{"path", "/api/gacha/draw"}, {"body", answer}});
    }
    // A single draw from the lobby's banner, confirmed; true once the draw scene is up.
    [[nodiscard]] ::testing::AssertionResult DrawFromTheLobby(bool isMultiple = false) {
        if (!run->Press(DrawButton(isMultiple))) return ::testing::AssertionFailure() << "no draw button";
        if (!run->Press("はい")) return ::testing::AssertionFailure() << "no confirmation";
        // The sounds from the scene's load on (not the button's or the screen change's).
        if (!run->RunUntil([this] { return Direction() && Direction()->IsReady(); }, {3000}, [this] { NoteSounds(); }))
            return ::testing::AssertionFailure() << "the draw scene did not load";
        TakeStarted();
        if (!run->RunUntil([this] { return DirectionUp(); }, {3000}, [this] { NoteSounds(); }))
            return ::testing::AssertionFailure() << "the draw scene did not come up";
        return ::testing::AssertionSuccess();
    }

    // Sound effects and music noted as they start (a key that was not playing in the frame before).
    void NoteSounds() {
        std::set<std::string> now;
        for (const auto& source : run->audio->AudioSourceDataList())
            if (source.Request && run->audio->IsPlaying(source.Request->key)) now.insert(source.Request->key);
        for (const std::string& key : now)
            if (!playing.count(key)) started.push_back(key);
        playing = now;
    }
    // Steps frames, noting sounds, until the condition holds (a generous cap).
    bool StepUntil(const std::function<bool()>& condition, int cap = 600) {
        return run->RunUntil(condition, {cap}, [this] { NoteSounds(); });
    }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            run->Step();
            NoteSounds();
        }
    }
    // The sounds started since the last call.
    std::vector<std::string> TakeStarted() { return std::exchange(started, {}); }

    // From a running draw: the skip, the use button and each box after it closed with the back key, until
    // the draw scene has gone.
    [[nodiscard]] bool SkipUseAndLeave() {
        if (!run->Press("GachaDirection/SkipButton") || !run->Press("GachaDirection/ResultList/UseButton")) return false;
        return run->RunUntil([this] {
            if (!test_support::OpenBoxes().empty() && Direction()) run->driver.PressBackKey();
            return run->Settled() && !Direction();
        });
    }

    RockDirectionPhase* Rock() { return Direction()->rockDirectionPhase.Get(); }
    GachaResultPhase* Reveal() { return Direction()->gachaResultPhase.Get(); }
    GachaResultListViewPhase* List() { return Direction()->gachaResultListViewPhase.Get(); }
    bool SkipShown() { return Direction()->skipButton->gameObject()->activeInHierarchy(); }
    // A tap on the reveal's area.
    [[nodiscard]] bool TapReveal() {
        const bool reached = run->driver.Press(Reveal()->gameObject());
        NoteSounds();
        return reached;
    }

    // The rows of a table as the server keeps them for the account, each as column -> value text.
    std::vector<std::map<std::string, std::string>> ServerRows(const std::string& className) {
        ojson out = Server().Admin("GET", "/user_data?user_id=" + std::to_string(userId) + "&class_name=" + className);
        std::vector<std::map<std::string, std::string>> rows;
        for (const auto& table : out["tables"])
            if (table["class_name"] == className)
                for (const auto& record : table["records"]) {
                    std::map<std::string, std::string> row;
                    for (const auto& [name, value] : testserver_tests::SplitValues(record.get<std::string>())) row[name] = value;
                    rows.push_back(row);
                }
        return rows;
    }

    API* api = nullptr;
    APIManager* manager = nullptr;
    bool created = false;
    int64_t userId = 0;
    std::vector<std::string> hooks;
    std::set<std::string> playing;
    std::vector<std::string> started;
};

}  // namespace game::gacha_tests
