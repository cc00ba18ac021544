// The client's command line: the parser over a table of command lines, and the built executable run as
// a new user runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/ReadCommand.h"

namespace {

using game::app::CommandLine;
using game::app::ParseCommandLine;

// Checks the command line at two levels: the parser in this process, and the built executable
// through a shell. Parser tests go through a helper that puts the program name in front, as main
// would receive it, and compare the parsed fields or the fault text. Executable tests capture the
// exit code and both output streams, and compare them with the usage text that the application
// itself supplies.
CommandLine Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "client");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

struct Case {
    std::vector<const char*> arguments;
    // The expected fault; empty when the line is sound.
    std::string error;
    // The defaults from here on are what a line without flags must parse to, so a row spells out
    // only the columns up to the last one that differs.
    long long frames = 90;
    bool paced = true;
    bool window = false;
    std::string autoplay{};
};

TEST(CommandLine, AcceptsTheDocumentedFlagsAndRefusesEverythingElse) {
    // Trailing columns left out keep the defaults: the row with "--fast", "--frames", "12" expects
    // 12 frames, unpaced, no window and no autoplay. Columns are positional, so a row that expects
    // an autoplay session must also state frames, paced and window before it.
    const std::vector<Case> cases = {
        {{}, ""},
        {{"--config", "c.json", "--data-dir", "/tmp/d", "--resources", "r", "--first-scene", "Title"}, ""},
        {{"--frames", "300", "--fast"}, "", 300, false},
        {{"--frames", "0"}, "", 0},
        {{"--fast", "--frames", "12"}, "", 12, false},
        // In a window the game runs until it is closed, unless a number of frames is given.
        {{"--window"}, "", -1, true, true},
        {{"--window", "--frames", "30"}, "", 30, true, true},
        {{"--frames", "30", "--window"}, "", 30, true, true},
        {{"--bogus"}, "unknown argument \"--bogus\""},
        {{"--fast", "extra"}, "unknown argument \"extra\""},
        {{"-f"}, "unknown argument \"-f\""},
        {{"--frames=10"}, "unknown argument \"--frames=10\""},
        {{"--config"}, "--config needs a value"},
        {{"--first-scene", "--fast"}, "--first-scene needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames, not \"ten\""},
        {{"--frames", "-5"}, "--frames needs a whole number of frames, not \"-5\""},
        {{"--frames", "12x"}, "--frames needs a whole number of frames, not \"12x\""},
        {{"--autoplay", "first", "--fast"}, "", 90, false, false, "first"},
        {{"--data-dir", "/tmp/d", "--autoplay", "resume"}, "", 90, true, false, "resume"},
        {{"--autoplay", "wander:17"}, "", 90, true, false, "wander:17"},
        {{"--autoplay", "everything"}, "--autoplay has no session \"everything\""},
        {{"--autoplay", "wander:"}, "--autoplay has no session \"wander:\""},
        {{"--autoplay", "wander:7x"}, "--autoplay has no session \"wander:7x\""},
        {{"--autoplay"}, "--autoplay needs a value"},
        {{"--window", "--autoplay", "first"}, "--autoplay plays headless, without --window"},
        {{"--autoplay", "again", "--window"}, "--autoplay plays headless, without --window"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const char* a : c.arguments) line += std::string(" ") + a;
        // Adds the full command line to a failure's message, since all rows share the same
        // expectations.
        SCOPED_TRACE("client" + line);
        const CommandLine command = Parse(c.arguments);
        EXPECT_FALSE(command.help);
        EXPECT_EQ(command.error, c.error);
        // A refused line is judged by its fault alone; its other fields are not compared, which is
        // why those rows stop after the error text.
        if (!c.error.empty()) continue;
        EXPECT_EQ(command.frames, c.frames);
        EXPECT_EQ(command.paced, c.paced);
        EXPECT_EQ(command.window, c.window);
        EXPECT_EQ(command.autoplay, c.autoplay);
    }
}

TEST(CommandLine, HelpWinsOverEverythingElseOnTheLine) {
    // The last two lines would each be refused without the help flag: one has an unknown flag, the
    // other leaves --config without a value.
    for (const auto& arguments : std::vector<std::vector<const char*>>{
             {"--help"}, {"-h"}, {"--frames", "3", "--help"}, {"--bogus", "--help"}, {"--config", "--help"}}) {
        const CommandLine command = Parse(arguments);
        EXPECT_TRUE(command.help) << arguments.front();
    }
}

// The executable's exit code, standard output and standard error, run without the build's settings.
struct ClientRun {
    int status = -1;
    std::string out, err;
};

using test_support::ReadCommand;

ClientRun RunClient(const std::string& arguments) {
    // The arguments are pasted in unquoted, so the shell splits them at spaces and would act on
    // its special characters.
    const std::string command = std::string("env -u CLIENT_CONFIG '") + CLIENT_EXECUTABLE + "' " + arguments;
    ClientRun run;
    // The client runs twice, once for each stream, and the exit code is taken from this first run.
    run.out = ReadCommand(command + " 2>/dev/null", &run.status);
    // The order of the redirections matters: standard error is first joined to the pipe, then
    // standard output alone is discarded. The other way round, both would be discarded.
    run.err = ReadCommand(command + " 2>&1 >/dev/null", nullptr);
    return run;
}

TEST(ClientExecutable, HelpPrintsTheUsageAndEnds) {
    const ClientRun run = RunClient("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, game::app::Usage());
    // Searching backwards from position 0 can match only at the very start, so this is a test of
    // the prefix.
    EXPECT_EQ(run.out.rfind("usage: client ", 0), 0u) << run.out;
    for (const char* flag : {"--config", "--data-dir", "--resources", "--first-scene", "--frames", "--fast", "--window", "--help"})
        EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
    EXPECT_EQ(run.err, "");
}

TEST(ClientExecutable, AnUnknownFlagIsAnErrorWithTheUsage) {
    // The valid "--frames 3" comes first, so the empty standard output below shows that the sound
    // part of the line did not start a run.
    const ClientRun run = RunClient("--frames 3 --fats");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "") << "the client ran";
    EXPECT_EQ(run.err, "client: unknown argument \"--fats\"\n" + game::app::Usage());
}

}  // namespace
