// The client played from its first launch on, as its own executable, by its headless player against the
// test server: every session reports each step, the server's rows equal the local ones after the
// upload, a later launch goes home online and offline, and a battle killed half way is taken up again
// at the next launch.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "battle/rules/SuspendedBattle.h"
#include "data/Change.h"
#include "data/DatabaseAccess.h"
#include "data/TableValueContainer.h"
#include "data/UserTables.h"
#include "engine/CredentialStore.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "support/ScopedConfiguration.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

namespace {

using testserver_tests::ojson;

// One run of the client: how it ended and what it printed.
struct ClientRun {
    bool exited = false;
    int exitCode = -1;
    int signal = 0;
    std::string out;
    std::string err;

    bool PlayedToItsEnd() const { return exited && exitCode == 0 && out.find("played to its end") != std::string::npos; }
};

std::ostream& operator<<(std::ostream& stream, const ClientRun& run) {
    return stream << "exit " << (run.exited ? std::to_string(run.exitCode) : "by signal " + std::to_string(run.signal))
                  << "\n--- standard output\n" << run.out << "--- standard error (last part)\n"
                  << (run.err.size() > 4000 ? run.err.substr(run.err.size() - 4000) : run.err);
}

class EndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test_support::LoadConfiguration(); }

    void SetUp() override {
        ASSERT_NE(server.Port(), 0);
        server.Admin("POST", "/reset");
    }

    // The client's session `session` in the test's data folder, pointed at the test server.
    ClientRun Play(const std::string& session) {
        const std::string errors = folder.Path() + "/../" + session + ".stderr";
        const std::string command = "exec env CLIENT_SERVER_CONFIG_HOST='" + server.Base() + "/config' '" +
                                    CLIENT_EXECUTABLE + "' --fast --resources '" CLIENT_SOURCE_DIR "/content/resources'" +
                                    " --data-dir '" + folder.Path() + "' --autoplay " + session + " 2>'" + errors + "'";
        ClientRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
        const int status = pclose(pipe);
        run.exited = WIFEXITED(status);
        run.exitCode = run.exited ? WEXITSTATUS(status) : -1;
        run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        std::ifstream file(errors);
        std::stringstream text;
        text << file.rdbuf();
        run.err = text.str();
        std::remove(errors.c_str());
        return run;
    }

    // The server's copy of the account's rows: table -> record_id -> values text.
    std::map<std::string, std::map<std::string, std::string>> ServerRows(const std::string& token) {
        std::map<std::string, std::map<std::string, std::string>> rows;
        const ojson answer = server.Admin("GET", "/user_data?access_token=" + token);
        for (const auto& table : answer["tables"]) {
            const std::string name = table["class_name"].get<std::string>();
            auto& byKey = rows[name];
            for (const auto& text : table["records"]) {
                const std::string values = text.get<std::string>();
                byKey[game::TableValueContainer::CreateFromValuesString(name, values).Get("record_id")] = values;
            }
        }
        return rows;
    }

    // A values text in one spelling: the server keeps the rows it wrote itself (the new account's, the
    // rows of its operations) as it spelled them, a number of a text column unquoted and a time
    // without its milliseconds, where the client writes "807079141" and 07:14:05.000; the values are
    // the same.
    static std::string Spelled(const std::string& values) {
        static const std::regex quotedNumber("=\"(-?[0-9]+)\"");
        static const std::regex wholeSeconds("(T[0-9]{2}:[0-9]{2}:[0-9]{2})([+-][0-9]{2}:[0-9]{2})");
        return std::regex_replace(std::regex_replace(values, quotedNumber, "=$1"), wholeSeconds, "$1.000$2");
    }

    template <class T>
    static void ExpectServerHolds(const std::map<std::string, std::map<std::string, std::string>>& serverRows) {
        const std::string table(T::DbTableName());
        const std::vector<T> local = game::DatabaseAccess::SelectFrom<T>().ToList();
        ASSERT_TRUE(serverRows.contains(table)) << table;
        const auto& remote = serverRows.at(table);
        EXPECT_EQ(remote.size(), local.size()) << table;
        for (const T& row : local) {
            const std::string key = std::to_string(row.record_id);
            ASSERT_TRUE(remote.contains(key)) << table << " " << key << " is not on the server";
            EXPECT_EQ(Spelled(remote.at(key)), Spelled(game::TableValueContainer::CreateFromRecord(row).ToValuesString()))
                << table;
        }
    }

    test_support::TestServer server;
    test_support::TempFolder folder;
};

TEST_F(EndToEnd, AFreshInstallPlaysThroughLaunchesAgainOnlineAndOfflineAndResumesAKilledBattle) {
    const ClientRun first = Play("first");
    ASSERT_TRUE(first.PlayedToItsEnd()) << first;
    for (const char* reached : {"screen \"Logo\"", "screen \"Title\"", "screen \"StageSelect\"", "screen \"Battle\"",
                                "screen \"AssetDownload\"", "screen \"Home\"", "account made", "battle won",
                                "login bonus", "journal uploaded", "screen \"Management\"", "party 1 [",
                                "screen \"Gacha\"", "screen \"GachaDirection\"", "screen \"Shop\"",
                                "purchase(s) counted", "mission(s) received", "screen \"PresentChance\""})
        EXPECT_NE(first.out.find(reached), std::string::npos) << reached << "\n" << first;

    const ojson users = server.Admin("GET", "/users")["users"];
    ASSERT_EQ(users.size(), 1u) << "one account made over the wire";
    {
        // The client's database and credentials, as it left them.
        engine::Engine engine;
        engine.Get<engine::DataFolder>().SetPath(folder.Path());
        game::DatabaseAccess::Open();
        const std::string token = engine.Get<engine::CredentialStore>().Get("AccessToken");
        ASSERT_FALSE(token.empty());
        EXPECT_TRUE(game::DatabaseAccess::SelectFrom<game::Change>().ToList().empty()) << "the journal is uploaded";
        const auto serverRows = ServerRows(token);
        ExpectServerHolds<game::User>(serverRows);
        ExpectServerHolds<game::UserPlayingStatus>(serverRows);
        ExpectServerHolds<game::UserStage>(serverRows);
        ExpectServerHolds<game::UserStageStartLog>(serverRows);
        ExpectServerHolds<game::UserStageEndLog>(serverRows);
        ExpectServerHolds<game::UserItem>(serverRows);
        ExpectServerHolds<game::UserFollower>(serverRows);
        ExpectServerHolds<game::UserParty>(serverRows);
        ExpectServerHolds<game::UserPartyFollower>(serverRows);
        ExpectServerHolds<game::UserFacility>(serverRows);
        ExpectServerHolds<game::UserStockContent>(serverRows);
        ExpectServerHolds<game::UserShopBasicMerchandiseCount>(serverRows);
        ExpectServerHolds<game::UserMission>(serverRows);
        EXPECT_FALSE(game::DatabaseAccess::SelectFrom<game::UserStageEndLog>().ToList().empty());
        game::DatabaseAccess::Close();
    }

    server.Admin("POST", "/requests/clear");
    const ClientRun again = Play("again");
    ASSERT_TRUE(again.PlayedToItsEnd()) << again;
    EXPECT_FALSE(server.Admin("GET", "/requests?path=/api/user_data/update")["requests"].empty())
        << "the second launch synchronises";
    EXPECT_TRUE(server.Admin("GET", "/requests?path=/api/user/create")["requests"].empty()) << "no second account";

    server.Admin("POST", "/requests/clear");
    const ClientRun offline = Play("offline");
    ASSERT_TRUE(offline.PlayedToItsEnd()) << offline;
    EXPECT_TRUE(server.Admin("GET", "/requests")["requests"].empty()) << "offline, nothing reaches the server";

    const ClientRun interrupt = Play("interrupt");
    ASSERT_FALSE(interrupt.exited) << interrupt;
    ASSERT_EQ(interrupt.signal, SIGKILL) << interrupt;
    EXPECT_NE(interrupt.out.find("half way through the battle"), std::string::npos) << interrupt;

    const ClientRun resume = Play("resume");
    ASSERT_TRUE(resume.PlayedToItsEnd()) << resume;
    EXPECT_NE(resume.out.find("battle won"), std::string::npos) << resume;
}

// A step that cannot go on says on which screen it stood and what it expected, and the client ends with 1.
TEST_F(EndToEnd, AFailingStepNamesItsScreenAndWhatItExpected) {
    // A fresh data folder has no account: the title leads to the user policy, not home.
    const ClientRun run = Play("again");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 1) << run;
    EXPECT_NE(run.out.find("[1/1] second launch online: title to home: FAILED on screen \"Title\""), std::string::npos)
        << run;
    EXPECT_NE(run.out.find("expected home after the synchronisation"), std::string::npos) << run;
}

}  // namespace
