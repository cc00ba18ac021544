// The stage-select screen with an account on the test server: what it writes reaches the server
// with the change journal when it goes away.
#include <gtest/gtest.h>

#include "StageTestSupport.h"
#include "data/UserDataServices.h"
#include "net/API.h"
#include "net/APIManager.h"
#include "net/APIManagerStartup.h"
#include "net/APIScreenHooks.h"
#include "net/ChangeUpload.h"
#include "net/Endpoints.h"
#include "net/ServerConfig.h"
#include "support/TestServer.h"

namespace game::testing {
namespace {

// Runs the stage-select fixture against the shared test server. SetUp resets the server, starts
// the screens with the API singletons, creates an account and keeps its token. ServerRows then
// reads with that token what the server holds for the account, so a test can compare it before and
// after a screen closes.
class StageSelectOverTheWire : public StageSelectTest {
public:
    bool ImportsNewUserRows() const override { return false; }

    void SetUp() override {
        StageSelectTest::SetUp();
        std::string error;
        ASSERT_TRUE(engine::Configuration::Global().Load(0, nullptr, &error)) << error;
        // The base SetUp opened the database under this key before Load ran. StageTestKey returns
        // the same text for the whole run, so setting it again keeps the two in step.
        engine::Configuration::Global().Set(engine::Configuration::DatabaseKey, StageTestKey());
        // The base SetUp leaves the device offline; this has to change before the first call
        // below.
        run->engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        test_support::TestServer& server = test_support::TestServer::Shared();
        server.Admin("POST", "/reset");
        APIScreenHooks::Install();
        ChangeUpload::Install();
        test_support::ScreenRun::StartOptions options;
        // Runs inside StartOnMapList, so api and manager are set only after that call. Both point
        // into the run's engine and must not be used once TearDown has reset it.
        options.addSingletons = [this](engine::GameObject& system) {
            APIManagerStartup::AddSingletons(system);
            api = system.GetComponent<API>();
            manager = system.GetComponent<APIManager>();
        };
        StartOnMapList(options);
        ServerConfig::Save(ServerConfig("Local", server.Base() + "/api/", server.Base() + "/assetbundle/",
                                        server.Base() + "/webview/", server.Base() + "/master_data/", false));
        APIManagerServices::Installed().LoadAPIHost = [] { return ServerConfig::Load().APIHost(); };
        APIManagerStartup().Initialize();
        auto create = UserCreateAPI::CreateRequest();
        create->Form.platform = Platform::Android;
        create->Form.device_name = "stage select";
        create->OnComplete += [this](UserCreateAPI::Request& done) {
            accessToken = done.Result.ResponseData().access_token;
            manager->UpdateAccessToken(accessToken);
        };
        api->Call(create);
        ASSERT_TRUE(Idle());
        // Idle only says that nothing is running or queued; the token shows that the account was
        // really created.
        ASSERT_FALSE(accessToken.empty());
        UserPlayingStatus::ReselectShared();
    }
    // The base goes first, so the engine and database shut down with their services still
    // installed. These are process-wide and would otherwise carry over into the next test.
    void TearDown() override {
        StageSelectTest::TearDown();
        APIManagerServices::Installed().LoadAPIHost = nullptr;
        DatabaseAccessServices::Installed() = {};
        UserDataServices::Installed() = {};
    }
    bool Idle() {
        return run->RunUntil([this] { return !api->IsCalling() && api->RequestQueue().empty(); }, {3000});
    }
    std::vector<std::string> ServerRows(const std::string& className) {
        std::vector<std::string> rows;
        ojson data = test_support::TestServer::Shared().Admin(
            "GET", "/user_data?access_token=" + accessToken + "&class_name=" + className);
        // Flattens the records of the returned tables into one list; no records gives an empty
        // list.
        for (const auto& table : data["tables"])
            for (const auto& values : table["records"]) rows.push_back(values.get<std::string>());
        return rows;
    }

    API* api = nullptr;
    APIManager* manager = nullptr;
    std::string accessToken;
};

TEST_F(StageSelectOverTheWire, TheWatchedOpeningReachesTheServerWhenTheScreenGoesAway) {
    // The base SetUp marks movie 1 as watched, which would keep the opening from counting as new.
    // Sql writes no journal row, so this delete is not itself uploaded.
    Sql("DELETE FROM UserStageMapMovie");
    ASSERT_TRUE(ServerRows("UserStageMapMovie").empty());
    OpenMap(1, 10);
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(Tap("戻る"));
    ASSERT_TRUE(run->RunUntilScreen("StageGroupSelect"));
    // The map list can be up while the upload is still under way, so wait before asking the
    // server.
    ASSERT_TRUE(Idle());
    const std::vector<std::string> rows = ServerRows("UserStageMapMovie");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].find("movie_id=1"), std::string::npos) << rows[0];
}

}  // namespace
}  // namespace game::testing
