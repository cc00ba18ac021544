#pragma once
// The draw scene over the wire: the lobby of GachaTestSupport.h with the real draw scene, the API
// client and manager on the system object pointed at the shared test server, and an account made
// there whose rows reach the local database through the server's operations. The mission hooks of
// the draw scene note their calls in order.
#include <string>
#include <vector>

#include "GachaTestSupport.h"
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
#include "support/AppTest.h"
#include "support/ScopedConfiguration.h"
#include "support/TestServer.h"

namespace game::gacha_tests {

using testserver_tests::ojson;

class GachaWireTest : public GachaLobbyTest {
public:
    bool OverTheWire() const override { return true; }
    std::vector<const char*> StandIns() const override { return {"Home", "Pool", "Shop"}; }

    void SetUp() override {
        ASSERT_TRUE(test_support::LoadConfiguration());
        Server().Admin("POST", "/reset");
        GachaLobbyTest::SetUp();
        GachaDirectionScene::Register();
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

    GachaDirectionSceneController* Direction() { return run->stacker->FindSceneController<GachaDirectionSceneController>(); }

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
};

}  // namespace game::gacha_tests
