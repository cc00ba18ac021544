/*
 * Starts the runner program as a separate process and checks its exit code and printed report.
 * RunRunner joins the arguments into a shell command, collects the output and splits it into named
 * fields, which the tests compare with pinned values or between runs. Taps reach the program
 * through files written to a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "data/DatabaseTestSupport.h"

namespace game::testing {
namespace {

// The runner program's report: "name: value" per line.
struct Report {
    // Stays -1 if the program could not be started, and is also -1 if it did not exit normally,
    // for example when a signal killed it.
    int exitCode = -1;
    std::map<std::string, std::string> fields;
    std::string text;
    // Returns an empty string for a name that is not in the report, without adding it to the map.
    std::string operator[](const std::string& name) const {
        auto it = fields.find(name);
        return it == fields.end() ? "" : it->second;
    }
};

Report RunRunner(const std::string& arguments) {
    Report report;
    // Standard error is merged into the output, so the reasons for refused input can be found in
    // the text too.
    std::string command = std::string(BATTLERUNNER_PATH) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return report;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) report.text += buffer;
    int status = pclose(pipe);
    report.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Each line is split at its first colon and space, so "sniper shots: 3" becomes the field
    // "sniper shots" with "3". Lines without that separator remain in the text only, and a
    // repeated name keeps its last value.
    std::istringstream lines(report.text);
    std::string line;
    while (std::getline(lines, line))
        if (size_t colon = line.find(": "); colon != std::string::npos)
            report.fields[line.substr(0, colon)] = line.substr(colon + 2);
    return report;
}

const char* kParty = "--party 1:5,4:5,7:5 --stage 1";

// One fixed battle whose end state is pinned: a build whose arithmetic differs (another build type,
// another compiler's contraction of a product) changes the hash.
TEST(BattleRunner, AFixedBattleEndsInItsPinnedState) {
    Report report = RunRunner(std::string(kParty) + " --seed 1");
    ASSERT_EQ(report.exitCode, 0) << report.text;
    EXPECT_EQ(report["result"], "cleared");
    EXPECT_EQ(report["score"], "6967");
    EXPECT_EQ(report["steps"], "3033");
    EXPECT_EQ(report["hash"], "c9b8e6c53e2c15a3");
}

TEST(BattleRunner, TwoRunsWithTheSameSeedAndTapsAgreeAndAnotherSeedDoesNot) {
    TempFolder folder;
    std::string taps = folder.File("taps.txt");
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete before the program reads it.
    std::ofstream(taps) << "# by hand for a while, then auto-play\n"
                           "0 autoplay-off\n200 dispatch 0\n260 dispatch 1\n400 upgrade\n600 autoplay-on\n"
                           "900 speedup-on\n";
    std::string arguments = std::string(kParty) + " --actions " + taps;
    Report first = RunRunner(arguments + " --seed 9");
    Report second = RunRunner(arguments + " --seed 9");
    Report other = RunRunner(arguments + " --seed 10");
    ASSERT_EQ(first.exitCode, 0) << first.text;
    ASSERT_EQ(other.exitCode, 0) << other.text;
    EXPECT_EQ(first.text, second.text);
    EXPECT_EQ(first["hash"].size(), 16u);
    EXPECT_NE(first["hash"], other["hash"]);
    EXPECT_NE(first["result"], "none") << first.text;

    // A kept database is filled once and gives the same battle again.
    std::string kept = arguments + " --seed 9 --data-dir " + folder.File("data");
    Report filled = RunRunner(kept);
    Report reopened = RunRunner(kept);
    ASSERT_EQ(reopened.exitCode, 0) << reopened.text;
    // Compared with the run that had no data folder, so keeping the database must not alter a
    // single line of the report.
    EXPECT_EQ(filled.text, first.text);
    EXPECT_EQ(reopened.text, first.text);
}

// A battle that used the special and the sniper, replayed by the program from its taps: twice the
// same battle, to the same hash.
TEST(BattleRunner, ABattleWithTheSpecialAndTheSniperReplaysToTheSameHash) {
    TempFolder folder;
    std::string taps = folder.File("taps.txt");
    std::ofstream(taps) << "450 hyakki\n900 sniper-off\n1200 sniper-on\n";
    std::string arguments = std::string(kParty) + " --seed 3 --moon-stamina 100 --items 4 --actions " + taps;
    Report first = RunRunner(arguments);
    Report second = RunRunner(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.text;
    EXPECT_EQ(first["special"], "used");
    EXPECT_NE(first["sniper shots"], "0");
    EXPECT_NE(first["result"], "none");
    EXPECT_EQ(second.text, first.text);
    EXPECT_EQ(second["hash"].size(), 16u);

    // Same party, stage and seed, but no stamina option, item or taps, so the different hash comes
    // from those.
    Report plain = RunRunner(std::string(kParty) + " --seed 3");
    EXPECT_EQ(plain["special"], "unused");
    EXPECT_EQ(plain["sniper shots"], "0");
    EXPECT_NE(plain["hash"], first["hash"]);
}

TEST(BattleRunner, FaultyInputIsRefusedWithItsReason) {
    TempFolder folder;
    std::string taps = folder.File("taps.txt");
    std::ofstream(taps) << "10 dispatch\n";
    struct Case {
        std::string arguments;
        int exitCode;
        std::string message;
    };
    // In these cases exit code 1 goes with a well-formed request for a stage or follower that is
    // not there, and 2 with options or tap lists that cannot be read.
    for (const Case& c : {Case{"--stage 999", 1, "no stage 999"}, Case{"--party 77", 1, "no follower 77"},
                          Case{"--actions " + taps, 2, "line 1: dispatch needs a button index"},
                          Case{"--seed x", 2, "not a number for --seed"}, Case{"--fly", 2, "unknown option --fly"}}) {
        Report report = RunRunner(c.arguments);
        EXPECT_EQ(report.exitCode, c.exitCode) << c.arguments << "\n" << report.text;
        EXPECT_NE(report.text.find(c.message), std::string::npos) << c.arguments << "\n" << report.text;
    }
}

}  // namespace
}  // namespace game::testing
