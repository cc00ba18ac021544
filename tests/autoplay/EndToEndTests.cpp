// The client played from its first launch on, as its own executable, by its headless player against the
// test server: every session reports each step, the server's rows equal the local ones after the
// upload, a later launch goes home online and offline, and a battle killed half way is taken up again
// at the next launch.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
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
#include "support/ReadCommand.h"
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

    // The client's session `session` in the data folder (the test's own when none is named), pointed at
    // the test server.
    ClientRun Play(const std::string& session, std::string dataFolder = {}) {
        if (dataFolder.empty()) dataFolder = folder.Path();
        const std::string errors = dataFolder + "/../" + session + ".stderr";
        const std::string command = "exec env CLIENT_SERVER_CONFIG_HOST='" + server.Base() + "/config' '" +
                                    CLIENT_EXECUTABLE + "' --fast --resources '" CLIENT_SOURCE_DIR "/content/resources'" +
                                    " --data-dir '" + dataFolder + "' --autoplay '" + session + "' 2>'" + errors + "'";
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
        static const std::map<std::string, std::string> none;
        const auto& remote = serverRows.contains(table) ? serverRows.at(table) : none;
        EXPECT_EQ(remote.size(), local.size()) << table;
        for (const T& row : local) {
            const std::string key = std::to_string(row.record_id);
            ASSERT_TRUE(remote.contains(key)) << table << " " << key << " is not on the server";
            EXPECT_EQ(Spelled(remote.at(key)), Spelled(game::TableValueContainer::CreateFromRecord(row).ToValuesString()))
                << table;
        }
    }

    // Every user table the client keeps, and no table on the server beside them.
    template <class... T>
    static void ExpectServerHoldsEvery(const std::map<std::string, std::map<std::string, std::string>>& serverRows) {
        (ExpectServerHolds<T>(serverRows), ...);
        const std::set<std::string> compared{std::string(T::DbTableName())...};
        for (const auto& [table, rows] : serverRows)
            EXPECT_TRUE(compared.contains(table)) << table << " is on the server and not compared";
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
        ExpectServerHoldsEvery<game::User, game::UserPlayingStatus, game::UserLoginLog, game::UserExperienceLog,
                               game::UserFollower, game::UserFollowerLibrary, game::UserEnemyLibrary,
                               game::UserFollowerLog, game::UserParty, game::UserPartyFollower, game::UserItem,
                               game::UserItemLog, game::UserStockContent, game::UserFacility, game::UserStage,
                               game::UserStageClearReward, game::UserStageEnemyReward, game::UserStageScoreReward,
                               game::UserStageEnemyEncounter, game::UserStageMapMovie, game::UserStageStartLog,
                               game::UserStageEndLog, game::UserMission, game::UserGachaCount,
                               game::UserSingleLoginBonus, game::UserMultipleLoginBonus,
                               game::UserShopBasicMerchandiseCount, game::UserShopLotteryMerchandise>(serverRows);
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

// A player who wanders from home over whatever a finger reaches, the back key and the lists, each seed
// on a fresh install and a fresh server: the client answers after every move, no box stays for good,
// no scene fails and nothing ends it.
TEST_F(EndToEnd, AWanderingPlayerFindsTheClientAnsweringAfterEveryMove) {
    for (const unsigned seed : {2u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        server.Admin("POST", "/reset");
        test_support::TempFolder data;
        const ClientRun run = Play("wander:" + std::to_string(seed), data.Path());
        EXPECT_TRUE(run.PlayedToItsEnd()) << run;
        EXPECT_NE(run.out.find("wandered "), std::string::npos) << run;
    }
}

// Whether something on this machine takes connections on the loopback port.
bool Listening(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return connected;
}

// The README's first command on a machine without a display, started from another folder than the
// checkout: it starts its own test server, plays every session in a fresh data folder, ends with 0 and
// leaves neither the server running nor its files behind.
TEST(RunScript, PlaysEverySessionHeadlessFromAnyFolderAndStopsItsTestServer) {
    test_support::TempFolder home;
    std::filesystem::create_directories(home / "tmp");
    const std::string command =
        "cd / && exec env -u DISPLAY -u WAYLAND_DISPLAY -u CLIENT_SERVER_CONFIG_HOST -u CLIENT_RESOURCES_DIR HOME='" +
        home.Path() + "' XDG_DATA_HOME='" + (home / "share") + "' CLIENT_DATA_DIR='" + (home / "data") +
        "' TMPDIR='" + (home / "tmp") + "' BUILD_DIR='" CLIENT_BINARY_DIR "' JOBS=1 '" CLIENT_SOURCE_DIR
        "/scripts/run' 2>&1";
    int status = -1;
    const std::string out = test_support::ReadCommand(command, &status);
    EXPECT_EQ(status, 0) << out;
    for (const char* session : {"first", "again", "offline", "resume"})
        EXPECT_NE(out.find("autoplay: session \"" + std::string(session) + "\" played to its end"), std::string::npos)
            << session << "\n" << out;
    EXPECT_NE(out.find("run: the client was killed half way through the battle"), std::string::npos) << out;
    EXPECT_NE(out.find("run: every session played to its end"), std::string::npos) << out;

    std::smatch port;
    const std::regex started("run: test server on http://127\\.0\\.0\\.1:([0-9]+) ");
    ASSERT_TRUE(std::regex_search(out, port, started)) << out;
    EXPECT_FALSE(Listening(std::stoi(port[1]))) << "the test server stops with the script";
    // The sessions' data folder and the server's database were the run's own, and are gone with it.
    EXPECT_TRUE(std::filesystem::is_empty(home / "tmp"));
    EXPECT_FALSE(std::filesystem::exists(home / "data"));
    EXPECT_FALSE(std::filesystem::exists(home / "share"));
}

}  // namespace
