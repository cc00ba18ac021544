// Account creation against the test server: the hosts of the server configuration (fetched first on a
// fresh install), "/user/create", the token at the request's completion, the secret once the User row has
// been applied, and OnComplete only after the whole queue has ended.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "VersionTestSupport.h"
#include "assets/Asset.h"
#include "data/Prefs.h"
#include "data/UserTables.h"
#include "engine/CredentialStore.h"
#include "engine/PlayerPrefs.h"
#include "engine/WebRequest.h"
#include "net/ServerConfig.h"
#include "net/UserCreator.h"
#include "support/ScopedConfiguration.h"
#include "ui/MessageBoxManager.h"

namespace version_tests {
namespace {

using game::ServerConfig;
using game::UserCreator;
using game::UserCreatorServices;

class UserCreatorTest : public VersionTest {
protected:
    void SetUp() override {
        VersionTest::SetUp();
        // A fresh install: no configuration stored, no host installed.
        game::Prefs::DeleteKey("ServerConfig");
        api->HostURL.clear();
        engine.Get<engine::Device>().deviceName = "Pixel 7";
        UserCreatorServices::Installed() = {};
        UserCreatorServices::Installed().SetWebViewHostURL = [this](const std::string& host) {
            webViewHosts.push_back(host);
        };
        UserCreatorServices::Installed().RegisterOfferWall = [this] {
            events.push_back("offer wall");
            // The User row is there when the offer-wall service is told.
            offerWallSawUser = game::User::Shared() != nullptr;
        };
        creator.OnComplete += [this] {
            events.push_back("complete");
            operationsAtCompletion = Operations();
        };
        server().Admin("POST", "/requests/clear");
    }
    void TearDown() override {
        UserCreatorServices::Installed() = {};
        VersionTest::TearDown();
    }

    void Create() {
        engine::TaskHandle task = stacker->StartCoroutine(creator.StartCreateProcess());
        ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }));
    }

    std::string Credential(std::string_view name) { return engine.Get<engine::CredentialStore>().Get(name); }

    std::vector<std::string> Operations() {
        std::vector<std::string> states;
        ojson list = server().Admin("GET", "/operations?access_token=" + Credential("AccessToken"));
        for (const auto& operation : list["operations"]) states.push_back(operation["state"]);
        return states;
    }

    std::vector<std::string> Log(const std::string& prefix) {
        std::vector<std::string> paths;
        ojson log = server().Admin("GET", "/requests?path_prefix=" + prefix);
        for (const auto& entry : log["requests"]) paths.push_back(entry["path"]);
        return paths;
    }

    UserCreator creator;
    std::vector<std::string> webViewHosts;
    std::vector<std::string> events;
    bool offerWallSawUser = false;
    std::vector<std::string> operationsAtCompletion;
};

TEST_F(UserCreatorTest, AFreshInstallFetchesTheConfigurationAndCreatesTheUserOnItsAPIHost) {
    // What each "/operation/finish" attempt finds stored: the token from "/user/create"'s completion,
    // the secret from the applied User row.
    std::vector<std::pair<std::string, std::string>> storedAtAcknowledgement;
    api->OnRequestPreparing += [&](game::IAPIRequest& request) {
        if (request.URL() == "/operation/finish")
            storedAtAcknowledgement.emplace_back(Credential("AccessToken"), Credential("Secret"));
    };

    Create();
    EXPECT_EQ(Log("/config/"), std::vector<std::string>{"/config/1.0.0.json"});
    EXPECT_EQ(api->HostURL, server().Base() + "/api/");
    EXPECT_EQ(game::Asset::BaseDownloadingURL(), server().Base() + "/assetbundle/");
    EXPECT_THAT(webViewHosts, testing::ElementsAre(server().Base() + "/webview/"));
    EXPECT_FALSE(ServerConfig::Load().IsNeedDownloading());
    EXPECT_EQ(ServerConfig::Load().Name(), "Local");

    ASSERT_TRUE(RunUntilIdle());
    driver.Step(2);
    EXPECT_THAT(Log("/api/"), testing::ElementsAre("/api/user/create", "/api/operation/finish"));
    ojson users = server().Admin("GET", "/users")["users"];
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0]["device_name"], "Pixel 7");
    EXPECT_EQ(users[0]["platform"], 2);

    std::string token = Credential("AccessToken");
    ASSERT_FALSE(token.empty());
    ASSERT_NE(game::User::Shared(), nullptr);
    EXPECT_EQ(Credential("Secret"), game::User::Shared()->secret);
    EXPECT_FALSE(Credential("Secret").empty());
    ASSERT_EQ(storedAtAcknowledgement.size(), 1u);
    EXPECT_EQ(storedAtAcknowledgement[0], std::make_pair(token, Credential("Secret")));

    // OnComplete only once the operation that brought the rows has been acknowledged.
    EXPECT_THAT(events, testing::ElementsAre("offer wall", "complete"));
    EXPECT_TRUE(offerWallSawUser);
    EXPECT_THAT(operationsAtCompletion, testing::Each(std::string("acknowledged")));
    EXPECT_FALSE(operationsAtCompletion.empty());
    // The secret never reaches the settings or the log.
    EXPECT_FALSE(engine.Get<engine::PlayerPrefs>().HasKey("Secret"));
    EXPECT_FALSE(engine.Get<engine::PlayerPrefs>().HasKey("AccessToken"));
    EXPECT_FALSE(engine::Log::Contains(Credential("Secret")));
    EXPECT_FALSE(engine::Log::Contains(token));
}

TEST_F(UserCreatorTest, AStoredConfigurationThatNeedsNoFetchIsInstalledAtOnce) {
    ServerConfig stored("Local", server().APIHost(), "https://cdn.test/ab/", "https://web.test/", "https://md.test/",
                        false);
    ServerConfig::Save(stored);
    Create();
    EXPECT_TRUE(Log("/config/").empty());
    EXPECT_EQ(api->HostURL, server().APIHost());
    EXPECT_EQ(game::Asset::BaseDownloadingURL(), "https://cdn.test/ab/");
    EXPECT_THAT(webViewHosts, testing::ElementsAre("https://web.test/"));
    ASSERT_TRUE(RunUntilIdle());
    driver.Step(2);
    EXPECT_THAT(events, testing::ElementsAre("offer wall", "complete"));
}

// The fetch fails, in each way a server can fail (an error status, a dropped connection, an answer
// that never comes or stops half way): the stored default stays, its empty hosts are installed, and
// "/user/create" fails into the error chain; nothing is stored and OnComplete is not raised.
TEST_F(UserCreatorTest, AFailedFetchLeavesTheDefaultAndTheCreationFailsIntoTheErrorBox) {
    test_support::ScopedConfiguration limits;
    limits.Set(engine::Http::StallTimeoutKey, "1");
    struct Case {
        const char* what;
        ojson fault;
    };
    const Case cases[] = {
        {"HTTP error", {{"http_status", 404}}},
        // Twice: the transport tries a closed connection once more on a fresh one.
        {"connection closed", {{"drop", true}, {"count", 2}}},
        {"no answer", {{"stall", true}}},
        {"half an answer", {{"half_body", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::Prefs::DeleteKey("ServerConfig");
        webViewHosts.clear();
        ojson fault = c.fault;
        fault["path"] = "/config/1.0.0.json";
        server().Admin("POST", "/faults", fault);
        // The fetch ends on a later frame however the server fails.
        engine::TaskHandle task = stacker->StartCoroutine(creator.StartCreateProcess());
        ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }));
        EXPECT_EQ(game::Prefs::Get(game::PrefsKeys::ServerConfig), ServerConfig::Junction().ToJsonText());
        EXPECT_EQ(api->HostURL, "");
        EXPECT_THAT(webViewHosts, testing::ElementsAre(""));
        ASSERT_TRUE(RunUntil([&] { return api->IsWaitingErrorSolution(); }));
        driver.Step(2);
        ASSERT_EQ(OpenBoxes().size(), 1u);
        EXPECT_THAT(OpenBoxes()[0].buttons, testing::ElementsAre("タイトル", "リトライ", "問い合わせ"));
        EXPECT_TRUE(Credential("AccessToken").empty());
        EXPECT_TRUE(events.empty());
        // The next case starts without the box and the failed request.
        game::MessageBoxManager::Instance()->DismissAll();
        api->Clear();
        api->ResolveError();
        driver.Step(2);
        server().Admin("POST", "/faults/clear");
    }
}

TEST_F(UserCreatorTest, RetryAfterAFailedCreationGoesOnAndTitleEndsIt) {
    ServerConfig::Save(ServerConfig("Local", server().APIHost(), "", "", "", false));
    server().Admin("POST", "/faults", {{"path", "/api/user/create"}, {"http_status", 500}});
    Create();
    ASSERT_TRUE(RunUntil([&] { return api->IsWaitingErrorSolution(); }));
    driver.Step(2);
    Press("リトライ");
    ASSERT_TRUE(RunUntilIdle());
    driver.Step(2);
    EXPECT_THAT(events, testing::ElementsAre("offer wall", "complete"));
    EXPECT_FALSE(Credential("Secret").empty());

    // A second creation whose request fails and whose player goes back to the title.
    UserCreator second;
    int completions = 0;
    second.OnComplete += [&] { ++completions; };
    engine.Get<engine::CredentialStore>().DeleteAll();
    server().Admin("POST", "/faults", {{"path", "/api/user/create"}, {"http_status", 500}});
    engine::TaskHandle task = stacker->StartCoroutine(second.StartCreateProcess());
    ASSERT_TRUE(RunUntil([&] { return task.IsDone() && api->IsWaitingErrorSolution(); }));
    driver.Step(2);
    Press("タイトル");
    ASSERT_TRUE(RunUntil([&] { return Screens() == std::vector<std::string>{"Title"}; }));
    ASSERT_TRUE(RunUntilIdle());
    driver.Step(5);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(Credential("Secret").empty());
    EXPECT_TRUE(Credential("AccessToken").empty());
}

// A creator that is gone by the time the queue ends raises nothing and is not touched.
TEST_F(UserCreatorTest, ACreatorGoneWhileTheConfigurationIsFetchedCreatesNobody) {
    server().Admin("POST", "/faults", {{"path", "/config/1.0.0.json"}, {"hold", true}});
    auto shortLived = std::make_unique<UserCreator>();
    engine::TaskHandle task = stacker->StartCoroutine(shortLived->StartCreateProcess());
    ASSERT_TRUE(RunUntil([&] { return server().Admin("GET", "/faults")["held"] == 1; }));
    ASSERT_FALSE(task.IsDone());
    shortLived.reset();
    server().Admin("POST", "/faults/release");
    ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Log("/config/"), std::vector<std::string>{"/config/1.0.0.json"});
    EXPECT_TRUE(Log("/api/user/create").empty());
    EXPECT_TRUE(Credential("AccessToken").empty());
}

TEST_F(UserCreatorTest, ACreatorGoneBeforeTheQueueEndsRaisesNothing) {
    api->HostURL = server().APIHost();
    int completions = 0;
    {
        UserCreator shortLived;
        shortLived.OnComplete += [&] { ++completions; };
        shortLived.CallUserCreateAPI();
    }
    ASSERT_TRUE(RunUntilIdle());
    driver.Step(2);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Credential("Secret").empty());
}

}  // namespace
}  // namespace version_tests
