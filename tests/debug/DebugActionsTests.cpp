// The server work, the environment switch, the time scale, the console and the settings of the menu,
// against the test server.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "DebugTestSupport.h"
#include "data/Change.h"
#include "data/MasterCharacters.h"
#include "data/MasterStages.h"
#include "data/Prefs.h"
#include "debug/DebugActionTitle.h"
#include "debug/DiagnosticsConsole.h"
#include "engine/CredentialStore.h"
#include "framework/RealTime.h"
#include "net/API.h"
#include "net/ChangeUpload.h"
#include "net/ServerConfig.h"
#include "support/ScopedConfiguration.h"
#include "testserver/ServerHarness.h"

namespace debugtest {
namespace {

using game::Prefs;
namespace PrefsKeys = game::PrefsKeys;
using game::Debugging::DebugActionTitle;

// Adds helpers that ask the test server what reached it, so the tests can check the traffic as
// well as the status text.
class DebugActions : public DebugRun {
protected:
    // The requests the server got on that path.
    static int ServerRequests(const std::string& path) {
        // Counts what has been logged since the log was last cleared. A test that expects an exact
        // number clears it first or compares with an earlier count.
        return static_cast<int>(Admin("GET", "/requests?path=" + path)["requests"].size());
    }
    // The server lets the one held upload through: the action reports success, that upload was the
    // only one and nothing is left in the journal.
    void ReleaseTheHeldUploadAndExpectItAlone() {
        // Expects one upload to be held and the request log to have been cleared before it was
        // sent. The run goes idle before the count, so that a second upload, if one were sent,
        // would have reached the server by then.
        Admin("POST", "/faults/release");
        EXPECT_EQ(WaitForStatus(), "処理成功");
        ASSERT_TRUE(run->RunUntilIdle());
        EXPECT_EQ(ServerRequests("/api/user_data/update"), 1);
        EXPECT_FALSE(game::Change::CreateNextUploadBatch().has_value());
    }
};

TEST_F(DebugActions, ANewAccountOnAFreshDatabaseKeepsOnlyTheServerConfiguration) {
    auto& credentials = Engine().Get<engine::CredentialStore>();
    // Kept to prove that the account was replaced, and not just kept with valid credentials.
    const std::string oldToken = credentials.Get("AccessToken");
    // Two settings away from their defaults, so that the reset has something to clear. The server
    // configuration is read afterwards, as the one thing expected to survive.
    Prefs::Set(PrefsKeys::BattleDebugMode, true);
    Prefs::SetInt("MasterDataBundleVersionCode", 7);
    const game::ServerConfig config = game::ServerConfig::Load();

    Open({"B:API操作", DebugActionTitle::B01});
    EXPECT_EQ(Form()->Description(), "UserCreateAPIを実行し、チュートリアル突破済みユーザーを作成します。");
    EXPECT_EQ(Execute(), "処理成功");
    EXPECT_EQ(game::ServerConfig::Load(), config);
    EXPECT_FALSE(Prefs::Get(PrefsKeys::BattleDebugMode));
    EXPECT_EQ(Prefs::Get(PrefsKeys::MasterDataBundleVersionCode), 0);
    EXPECT_TRUE(Prefs::Get(PrefsKeys::DidAcceptUserPolicy));
    EXPECT_FALSE(credentials.Get("AccessToken").empty());
    EXPECT_NE(credentials.Get("AccessToken"), oldToken);
    EXPECT_TRUE(credentials.Has("Secret"));
    EXPECT_TRUE(game::DatabaseAccess::SelectFrom<game::Item>().ToList().empty()) << "the database was made anew";
    // The log was not cleared here, so it also holds the creation of the account the run started
    // with.
    EXPECT_EQ(ServerRequests("/api/user/create"), 2);
}

// The table is emptied and given one row the server does not have. An equal count without that row
// shows that the reload replaces the contents; merging would leave one row more.
TEST_F(DebugActions, TheMasterDataReloadRefillsTheTablesInOneGo) {
    const size_t items = game::DatabaseAccess::SelectFrom<game::Item>().ToList().size();
    ASSERT_GT(items, 0u);
    ASSERT_TRUE(game::DatabaseAccess::ExecuteNonQuery("DELETE FROM Item"));
    game::Item stray;
    stray.id = 987654;
    ASSERT_TRUE(game::DatabaseAccess::Insert(stray));

    Open({"B:API操作", DebugActionTitle::B02});
    EXPECT_EQ(Execute(), "処理成功");
    std::vector<game::Item> refilled = game::DatabaseAccess::SelectFrom<game::Item>().ToList();
    EXPECT_EQ(refilled.size(), items);
    EXPECT_TRUE(std::none_of(refilled.begin(), refilled.end(), [](const game::Item& i) { return i.id == 987654; }));
    EXPECT_EQ(Prefs::Get(PrefsKeys::MasterDataBundleVersionCode), 0) << "the version setting is not changed";
}

// Both failures must leave the item table as it was, which the unchanged row count shows.
TEST_F(DebugActions, TheReloadEndsInRedWhenNothingIsListedOrADownloadFails) {
    const size_t items = game::DatabaseAccess::SelectFrom<game::Item>().ToList().size();
    Open({"B:API操作", DebugActionTitle::B02});

    // One download refused: no table is touched.
    Admin("POST", "/faults", {{"path_prefix", "/master_data/"}, {"http_status", 500}, {"count", 1}});
    // A single refused file fails the whole reload, so the downloads have to be complete before a
    // table is cleared.
    EXPECT_EQ(Execute(), Debugger::DownloadFailed);
    EXPECT_TRUE(StatusIsError());
    EXPECT_EQ(game::DatabaseAccess::SelectFrom<game::Item>().ToList().size(), items);

    // Everything installed already: an empty list.
    Prefs::SetInt("MasterDataBundleVersionCode", 1 << 30);
    // With the installed version set to 1073741824 the server has nothing newer to list. The
    // action reports that as an error and does not treat it as a finished reload.
    EXPECT_EQ(Execute(), Debugger::NoBundles);
    EXPECT_TRUE(StatusIsError());
    EXPECT_EQ(game::DatabaseAccess::SelectFrom<game::Item>().ToList().size(), items);
}

// The server lists its own choice of files: names of tables that are no master table, a file without
// rows, rows that cannot be written. Only master tables that a file gives rows change, and a row that
// cannot be written undoes the whole reload.
TEST_F(DebugActions, TheReloadWritesOnlyMasterTablesWithRowsOrNothingAtAll) {
    // The bundle list as the server answers it now, and the address of each table's file on it.
    testserver_tests::ApiOptions options;
    // The list is requested with the running account's token, so the server answers as it would
    // answer the app.
    options.accessToken = run->manager->AccessToken();
    testserver_tests::ojson answer =
        testserver_tests::Api(Base(), "/master_data_bundle/difference", "{}", options).Json();
    std::map<std::string, std::string> urls;
    for (const auto& bundle : answer["response_data"]["master_data_bundles"])
        urls[bundle["class_name"].get<std::string>()] = bundle["url"].get<std::string>();
    // The addresses are read with operator[] below, which would quietly insert an empty text for a
    // missing name.
    ASSERT_TRUE(urls.count("Item") && urls.count("Stage"));

    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> bundles;  // class name, file
        // Without a value the server's own file is used.
        std::optional<std::string> itemFile, stageFile;            // the server's files replaced
        bool succeeds;
    };
    const std::string itemUrl = urls["Item"], stageUrl = urls["Stage"];
    // Stage comes before Item in the failing cases, so its rows are already due when an item
    // cannot be written. In both bad files the first record, 901, is good and the second breaks,
    // which shows that earlier rows of the same file are undone too.
    const std::vector<Case> cases = {
        {"a malformed escape", {{"Stage", stageUrl}, {"Item", itemUrl}},
         R"({"records": ["id=901;name=\"よい\"", "id=903;name=\"だめ\\q\""]})", std::nullopt, false},
        {"a text in a number column", {{"Stage", stageUrl}, {"Item", itemUrl}},
         R"({"records": ["id=901;name=\"よい\"", "id=903;item_type=\"many\""]})", std::nullopt, false},
        {"names of no master table and a file without rows",
         {{"UserItem", itemUrl}, {"NoSuchTable", itemUrl}, {"Change", itemUrl}, {"Stage", stageUrl}, {"Item", itemUrl}},
         std::nullopt, R"({"records": []})", true},
    };

    // Counted before the stray rows go in, so an untouched table later has one row more than these
    // numbers.
    const size_t items = game::DatabaseAccess::SelectFrom<game::Item>().ToList().size();
    const size_t stages = game::DatabaseAccess::SelectFrom<game::Stage>().ToList().size();
    const size_t userItems = game::DatabaseAccess::SelectFrom<game::UserItem>().ToList().size();
    ASSERT_GT(userItems, 0u);
    auto has = [](auto rows, int id) {
        return std::any_of(rows.begin(), rows.end(), [id](const auto& row) { return row.id == id; });
    };
    // Rows the server's files do not have: they go only when their table is refilled.
    game::Item strayItem;
    strayItem.id = 987654;
    ASSERT_TRUE(game::DatabaseAccess::Insert(strayItem));
    game::Stage strayStage;
    strayStage.id = 987654;
    ASSERT_TRUE(game::DatabaseAccess::Insert(strayStage));

    Open({"B:API操作", DebugActionTitle::B02});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy of the real answer with just its bundle list replaced, so the rest of the
        // response stays as the app expects it.
        testserver_tests::ojson listed = answer;
        listed["response_data"]["master_data_bundles"] = testserver_tests::ojson::array();
        for (const auto& [className, url] : c.bundles)
            listed["response_data"]["master_data_bundles"].push_back({{"class_name", className}, {"url", url}});
        Admin("POST", "/faults", {{"path", "/api/master_data_bundle/difference"}, {"body", listed.dump()}});
        if (c.itemFile) Admin("POST", "/faults", {{"path", "/master_data/" + itemUrl}, {"body", *c.itemFile}});
        if (c.stageFile) Admin("POST", "/faults", {{"path", "/master_data/" + stageUrl}, {"body", *c.stageFile}});

        const std::string status = Execute();
        const std::vector<game::Item> itemRows = game::DatabaseAccess::SelectFrom<game::Item>().ToList();
        const std::vector<game::Stage> stageRows = game::DatabaseAccess::SelectFrom<game::Stage>().ToList();
        // The same result for two reasons: in the failing cases the reload is undone, and in the
        // last one the stage file has no rows, so the table is not cleared.
        EXPECT_EQ(stageRows.size(), stages + 1) << "the stages as they were";
        EXPECT_TRUE(has(stageRows, strayStage.id));
        // The last case lists UserItem with a file full of item rows. Player data must not be
        // replaced by a name in the server's list.
        EXPECT_EQ(game::DatabaseAccess::SelectFrom<game::UserItem>().ToList().size(), userItems);
        if (c.succeeds) {
            EXPECT_EQ(status, "処理成功");
            // Equal to the count without the stray row, so the table was emptied and refilled.
            // After a failure the count is one higher, because the stray row is still there.
            EXPECT_EQ(itemRows.size(), items) << "the items as the server has them";
            EXPECT_FALSE(has(itemRows, strayItem.id));
        } else {
            EXPECT_NE(status, "処理成功");
            EXPECT_TRUE(StatusIsError());
            EXPECT_EQ(itemRows.size(), items + 1) << "nothing written, nothing deleted";
            EXPECT_TRUE(has(itemRows, strayItem.id));
            EXPECT_FALSE(has(itemRows, 901));
        }
    }
}

TEST_F(DebugActions, TheJournalUploadSendsNothingWhenEmptyAndRunsOnceAtATime) {
    // Lets earlier uploads finish before the log is cleared, so that none of them is counted
    // below.
    ASSERT_TRUE(run->RunUntilIdle());
    Admin("POST", "/requests/clear");
    Open({"B:API操作", DebugActionTitle::B03});
    EXPECT_EQ(Execute(), "処理成功");
    EXPECT_EQ(ServerRequests("/api/user_data/update"), 0);

    // A change to upload, held by the server while a second tap comes.
    auto status = *game::UserPlayingStatus::Shared();
    // The change is made on a copy and written with Update, which puts an entry in the journal.
    // That gives the next upload something to send.
    status.exp += 5;
    ASSERT_TRUE(game::DatabaseAccess::Update(status));
    // Holds the first upload only. A second one would pass through and show up in the request
    // count.
    Admin("POST", "/faults", {{"path", "/api/user_data/update"}, {"hold", true}, {"count", 1}});
    ASSERT_TRUE(run->Press("実行"));
    // Waits until the server really holds the request, so the second tap is certain to fall while
    // the upload is running.
    ASSERT_TRUE(run->RunUntil([] { return Admin("GET", "/faults")["held"] == 1; }));
    ASSERT_TRUE(run->Press("実行"));
    EXPECT_EQ(Form()->NotificationText(), "処理中...");
    ReleaseTheHeldUploadAndExpectItAlone();
}

// Here the upload is started outside the menu. The action must wait for it and report its success,
// and not send the same journal rows again.
TEST_F(DebugActions, TheJournalUploadWaitsForAnotherUploadThatCarriesTheRows) {
    ASSERT_TRUE(run->RunUntilIdle());
    auto status = *game::UserPlayingStatus::Shared();
    status.exp += 5;
    ASSERT_TRUE(game::DatabaseAccess::Update(status));
    Admin("POST", "/faults", {{"path", "/api/user_data/update"}, {"hold", true}, {"count", 1}});
    // Cleared before the upload starts, so that this upload is the one request counted at the end.
    Admin("POST", "/requests/clear");
    game::ChangeUpload::UpdateUserData();
    ASSERT_TRUE(run->RunUntil([] { return Admin("GET", "/faults")["held"] == 1; }));

    Open({"B:API操作", DebugActionTitle::B03});
    ASSERT_TRUE(run->Press("実行"));
    EXPECT_EQ(Form()->NotificationText(), "処理中...");
    ReleaseTheHeldUploadAndExpectItAlone();
}

// The staging hosts as a build gives them: the test server under another name of the same machine, so
// that its requests show which environment sent them.
void GiveStagingHosts(test_support::ScopedConfiguration& configuration, const std::string& base) {
    // The base address must contain the numeric loopback address, which is nine characters long.
    // If it is not found, replace throws std::out_of_range.
    std::string other = base;
    other.replace(other.find("127.0.0.1"), 9, "localhost");
    // The API and web view hosts have keys for the staging environment, while the two content
    // hosts are set under keys without that prefix.
    configuration.Set("staging_api_host", other + "/api/")
        .Set("staging_webview_host", other + "/webview/")
        .Set("content_assetbundle_host", other + "/assetbundle/")
        .Set("content_master_data_bundle_host", other + "/master_data/");
}

TEST_F(DebugActions, SwitchingTheEnvironmentStoresItsHostsAndForgetsTheAccount) {
    test_support::ScopedConfiguration configuration;
    GiveStagingHosts(configuration, Base());
    const game::ServerConfig staging = game::ServerConfig::Staging();
    // Makes sure the preset is complete, so that a failure below comes from the switch and not
    // from the setup.
    ASSERT_TRUE(game::ServerConfig::Valid(staging));

    Open({"D:接続環境"});
    EXPECT_EQ(Cells(1).size(), 11u);
    Choose(DebugActionTitle::D10);
    EXPECT_EQ(Form()->Description(), "Staging環境へ接続します。");
    EXPECT_EQ(Execute(), "処理成功");
    EXPECT_EQ(game::ServerConfig::Load(), staging);
    // The stored configuration and the live API object are separate. Both must change, or requests
    // would go to the old server until the next start.
    EXPECT_EQ(run->api->HostURL, staging.APIHost());
    EXPECT_FALSE(Engine().Get<engine::CredentialStore>().Has("AccessToken"));
    EXPECT_FALSE(Engine().Get<engine::CredentialStore>().Has("Secret"));
    // The manager keeps its own copy of the token, which has to be dropped along with the stored
    // credentials.
    EXPECT_TRUE(run->manager->AccessToken().empty());

    // The user page shows the new hosts.
    Choose("A:ユーザー情報");
    EXPECT_NE(MessagePane()->Message().find("API : " + staging.APIHost() + "\n"), std::string::npos);

    // A new account, made on the staging hosts.
    const int created = ServerRequests("/api/user/create");
    Choose("B:API操作");
    Choose(DebugActionTitle::B01);
    EXPECT_EQ(Execute(), "処理成功");
    EXPECT_EQ(ServerRequests("/api/user/create"), created + 1);
    EXPECT_EQ(run->api->HostURL, staging.APIHost());
    EXPECT_EQ(game::ServerConfig::Load(), staging);
    EXPECT_FALSE(Engine().Get<engine::CredentialStore>().Get("AccessToken").empty());
}

// An environment whose hosts the build does not give (the development configuration gives none) is not
// switched to: the app keeps its server and the account its credentials.
TEST_F(DebugActions, AnEnvironmentWithoutHostsIsRefusedAndNothingChanges) {
    test_support::ScopedConfiguration configuration;
    // Gives one environment an API host and nothing more, so a preset that is partly filled in is
    // tested as well as an empty one.
    configuration.Set("promotion_api_host", Base() + "/api/");
    const game::ServerConfig before = game::ServerConfig::Load();
    const std::string token = Engine().Get<engine::CredentialStore>().Get("AccessToken");
    // With an empty token the comparisons below would hold even if the credentials had been lost.
    ASSERT_FALSE(token.empty());
    const std::string host = run->api->HostURL;

    struct Case {
        const char* label;
        const char* missing;  // what the refusal names
    };
    // The refusal names a host that is missing. D01 has no API host. D11 has one and is refused
    // for its asset bundle host.
    const Case cases[] = {{DebugActionTitle::D01, "api_host"}, {DebugActionTitle::D11, "assetbundle_host"}};
    Open({"D:接続環境"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Choose(c.label);
        const std::string status = Execute();
        // rfind with position 0 tests for a prefix: the fixed message comes first and the missing
        // name follows it.
        EXPECT_EQ(status.rfind(Debugger::PresetWithoutHosts, 0), 0u) << status;
        EXPECT_NE(status.find(c.missing), std::string::npos) << status;
        EXPECT_TRUE(StatusIsError());
        // The stored configuration, the live host, the stored token and the manager's token are
        // checked separately, because a switch touches them one by one.
        EXPECT_EQ(game::ServerConfig::Load(), before);
        EXPECT_EQ(run->api->HostURL, host);
        EXPECT_EQ(Engine().Get<engine::CredentialStore>().Get("AccessToken"), token);
        EXPECT_EQ(run->manager->AccessToken(), token);
    }
}

// A percentage is divided by 100: 250 gives 2.5. Text that is not a whole number, such as 12.5 or
// an empty field, counts as 0, and a scale of 0 is accepted.
TEST_F(DebugActions, TheTimeScaleTakesPercentAndShowsTheCurrentOne) {
    struct Case {
        const char* typed;
        float scale;
        const char* shownNext;
    };
    // 15 and 53 have no exact binary scale: the description still shows the percentage typed.
    const Case cases[] = {{"50", 0.5f, "50"}, {"12.5", 0, "0"}, {"", 0, "0"}, {"15", 0.15f, "15"},
                          {"53", 0.53f, "53"}, {"250", 2.5f, "250"}};
    Open({"E:TimeScale操作"});
    EXPECT_NE(Form()->Description().find("現在の設定 = 100%"), std::string::npos);
    for (const Case& c : cases) {
        Type("time_scale", c.typed);
        EXPECT_EQ(Execute(), "処理成功") << c.typed;
        EXPECT_EQ(Engine().timeScale(), c.scale) << c.typed;
        // Choosing the entry again builds its description anew with the scale now in force. This
        // also works at scale 0, so the menu does not depend on scaled time.
        Choose("E:TimeScale操作");
        EXPECT_NE(Form()->Description().find(std::string("現在の設定 = ") + c.shownNext + "%"), std::string::npos)
            << Form()->Description();
    }
    // A negative value is refused with a message, and the 2.5 from the last case stays in force.
    Type("time_scale", "-10");
    EXPECT_EQ(Execute(), Debugger::NegativeTimeScale);
    EXPECT_EQ(Engine().timeScale(), 2.5f);
}

TEST_F(DebugActions, TheConsoleOpensBehindItsEntryCode) {
    // The console's state is static and would carry over from earlier tests. The reset makes the
    // open count of 1 below exact.
    game::Debugging::DiagnosticsConsole::Reset();
    game::Debugging::DiagnosticsConsole::Initialize();
    Open({"F:DiagnosticsConsole起動"});
    EXPECT_EQ(Form()->Description(), "DiagnosticsConsoleを起動します。");
    EXPECT_EQ(Execute(), "処理成功");
    EXPECT_EQ(game::Debugging::DiagnosticsConsole::OpenCount(), 1);
    EXPECT_TRUE(game::Debugging::DiagnosticsConsole::LastOpenRequiredEntryCode());
}

TEST_F(DebugActions, TheSettingsResetAndTheBattleDebugMode) {
    // Taken before the actions run. Both resets store the current game time, which is compared in
    // whole seconds.
    const engine::DateTime now = game::RealTime::Now();
    Open({"G:Prefs操作", DebugActionTitle::G01});
    EXPECT_EQ(Execute(), "処理成功");
    EXPECT_EQ(Prefs::GetDateTime(PrefsKeys::PresentChanceNextTime.Name)->ToUnixTimeSeconds(), now.ToUnixTimeSeconds());
    // The second reset writes its own setting, so each action is checked against a different key.
    Choose(DebugActionTitle::G02);
    EXPECT_EQ(Execute(), "処理成功");
    EXPECT_EQ(Prefs::GetDateTime(PrefsKeys::AdvertisementRecoverNextTime.Name)->ToUnixTimeSeconds(),
              now.ToUnixTimeSeconds());

    Choose(DebugActionTitle::G03);
    EXPECT_NE(Form()->Description().find("(現在 : 無効)"), std::string::npos);
    // The field starts with the present state as a number, 0 for off.
    EXPECT_EQ(Form()->GetValue(1), 0);
    // A number other than 0 and 1 is accepted here and switches the mode on. The form shows 1
    // afterwards, so the setting keeps the state and not the 5 that was typed.
    Type("enabled", "5");
    EXPECT_EQ(Execute(), "処理成功");
    EXPECT_TRUE(Prefs::Get(PrefsKeys::BattleDebugMode));
    // The description and the field are filled when the entry is chosen, so it has to be chosen
    // again to show the new state.
    Choose(DebugActionTitle::G03);
    EXPECT_NE(Form()->Description().find("(現在 : 有効)"), std::string::npos);
    EXPECT_EQ(Form()->GetValue(1), 1);
}

}  // namespace
}  // namespace debugtest
