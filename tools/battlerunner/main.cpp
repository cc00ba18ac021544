// The headless battle runner: builds one battle from the master data of a database, a party and a
// seed, plays it with auto-play or a recorded list of HUD taps (the special and the sniper's switch
// among them) at a fixed frame delta, and prints the result, the score, the step count and a hash of
// the end state.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "HeadlessBattle.h"
#include "engine/Configuration.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

// Printed on stderr after the message by Fail, and on stdout by --help. An option added to Parse
// needs its line here too, since nothing ties the two together.
const char* kUsage =
    "usage: battlerunner [--config <file>] [--data-dir <folder>] [--content <folder>]\n"
    "                    [--stage <id>] [--level <n>] [--schedule <id>] [--party <id[:level[:plus]],...>]\n"
    "                    [--items <id,...>] [--moon-stamina <n>] [--seed <n>] [--actions <file>] [--no-auto]\n"
    "                    [--speed-up]\n"
    "                    [--dt <seconds>] [--max-steps <n>] [--pool <n>]\n"
    "  --data-dir  the application data folder holding the database \"A\" (default: a new temporary\n"
    "              folder, removed at the end); empty master tables are filled from --content\n"
    "  --actions   HUD taps, one per line: <step> <action> [<button>], actions dispatch, upgrade,\n"
    "              cannon, speedup-on, speedup-off, autoplay-on, autoplay-off, pause, resume, retire,\n"
    "              hyakki (the special), sniper-on, sniper-off (the sniper item's switch)\n"
    "  --moon-stamina  the player's moon stamina before the battle (the special needs 100)\n";

// What the command line asks for, with the defaults of options not given. An empty dataDir makes
// main create a temporary folder, and an empty actions means there is no file of taps to read.
struct Options {
    std::string dataDir;
    std::string content = CLIENT_SOURCE_DIR "/content";
    std::string actions;
    float dt = 0.033333335f;
    // 27000, which at the default dt of 1/30 s comes to 900 s, or fifteen minutes.
    int maxSteps = 30 * 60 * 15;
    game::HeadlessBattleSetup setup;
};

// Ends the process through std::exit, which runs no destructors of local objects. Call it only
// while no TemporaryFolder exists, or the folder would stay on disk.
[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "battlerunner: %s\n%s", message.c_str(), kUsage);
    std::exit(2);
}

// Empty parts are dropped, so "1,,4" gives {"1", "4"} and an empty text gives an empty list.
// Positions shift with them: "4::2" splits into {"4", "2"}, and the 2 is then read as the level,
// not the plus.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

long long Number(const std::string& text, const char* what) {
    char* endp = nullptr;
    long long value = std::strtoll(text.c_str(), &endp, 10);
    // The whole text must be a decimal number: for "12x" the parse stops at the x and fails. Empty
    // text needs its own test, because there endp already points at the terminating zero.
    if (text.empty() || *endp != '\0') Fail(std::string("not a number for ") + what + ": " + text);
    return value;
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the argument after the option and moves the loop's own index past it, so that the
        // value is not read as an option in turn. Call it exactly once per option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Fail(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--config") {
            // The value still has to be consumed here, or the file name would end in "unknown
            // option".
            value();  // read by the configuration
        } else if (arg == "--data-dir") {
            o.dataDir = value();
        } else if (arg == "--content") {
            o.content = value();
        } else if (arg == "--stage") {
            o.setup.stageID = static_cast<int>(Number(value(), "--stage"));
        } else if (arg == "--level") {
            o.setup.stageLevel = static_cast<int>(Number(value(), "--level"));
        } else if (arg == "--schedule") {
            o.setup.stageMapScheduleID = static_cast<int>(Number(value(), "--schedule"));
        } else if (arg == "--party") {
            for (const std::string& member : Split(value(), ',')) {
                std::vector<std::string> fields = Split(member, ':');
                game::HeadlessBattleSetup::Member m;
                m.followerID = static_cast<int>(Number(fields.at(0), "--party"));
                if (fields.size() > 1) m.level = static_cast<int>(Number(fields[1], "--party"));
                if (fields.size() > 2) m.plus = static_cast<int>(Number(fields[2], "--party"));
                // Members are appended, so a repeated --party extends the party; "1:10:2,4" adds
                // follower 1 at level 10 with plus 2, then follower 4 with the setup's default
                // level and plus.
                o.setup.party.push_back(m);
            }
        } else if (arg == "--items") {
            for (const std::string& id : Split(value(), ','))
                o.setup.useItemIDs.push_back(static_cast<int>(Number(id, "--items")));
        } else if (arg == "--moon-stamina") {
            o.setup.moonStamina = static_cast<int>(Number(value(), "--moon-stamina"));
        } else if (arg == "--seed") {
            // A negative seed wraps to the unsigned range: -1 becomes 2^64 - 1.
            o.setup.seed = static_cast<std::uint64_t>(Number(value(), "--seed"));
        } else if (arg == "--actions") {
            o.actions = value();
        } else if (arg == "--no-auto") {
            o.setup.autoPlay = false;
        } else if (arg == "--speed-up") {
            o.setup.speedUp = true;
        } else if (arg == "--dt") {
            o.dt = std::strtof(value().c_str(), nullptr);
            // Written as a negation so that NaN is refused as well. Text without a leading number
            // gives 0 from strtof and is refused here too.
            if (!(o.dt > 0)) Fail("--dt must be positive");
        } else if (arg == "--max-steps") {
            o.maxSteps = static_cast<int>(Number(value(), "--max-steps"));
        } else if (arg == "--pool") {
            o.setup.soldierSpawnCount = static_cast<int>(Number(value(), "--pool"));
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else {
            Fail("unknown option " + arg);
        }
    }
    return o;
}

// A folder of its own under the system's temporary folder, removed with everything in it.
struct TemporaryFolder {
    std::string path;
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "battlerunner-XXXXXX").string();
        // mkdtemp replaces the X's in place, which is why it gets the string's own writable
        // buffer.
        if (!mkdtemp(pattern.data())) Fail("cannot make a temporary folder");
        path = pattern;
    }
    ~TemporaryFolder() {
        // The overload with an error code reports a failed removal without a filesystem exception,
        // which must not leave a destructor.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Parsed before the configuration is loaded, so --help and mistyped options are answered
    // without one.
    Options options = Parse(argc, argv);
    std::string error;
    if (!engine::Configuration::Global().Load(argc, argv, &error)) {
        std::fprintf(stderr, "battlerunner: %s\n", error.c_str());
        return 2;
    }
    std::vector<game::RecordedHudAction> actions;
    // The taps are read before the temporary folder is made, because Fail would leave that folder
    // behind.
    if (!options.actions.empty()) {
        std::ifstream in(options.actions);
        if (!in) Fail("cannot read " + options.actions);
        std::stringstream text;
        text << in.rdbuf();
        try {
            actions = game::ParseHudActions(text.str());
        } catch (const std::exception& e) {
            Fail(options.actions + ": " + e.what());
        }
    }

    // Declared outside the try block so that it outlives the battle: the battle is destroyed
    // first, then the folder under its database, also after an exception. With --data-dir it stays
    // empty and the given folder is kept.
    std::optional<TemporaryFolder> temporary;
    if (options.dataDir.empty()) options.dataDir = temporary.emplace().path;
    try {
        game::HeadlessBattle battle(options.dataDir, options.content);
        battle.OpenDatabase();
        battle.Begin(options.setup);
        battle.SetRecordedActions(std::move(actions));
        battle.Run(options.dt, options.maxSteps);
        std::printf("result: %s\n", game::HeadlessBattleEndName(battle.End()));
        std::printf("score: %d\n", battle.Score());
        std::printf("steps: %d\n", battle.Steps());
        std::printf("frames: %d\n", battle.Frames());
        std::printf("scaled time: %.6f\n", static_cast<double>(battle.ScaledTime()));
        std::string encountered;
        // Joined with commas, so ids 3 and 5 print as "3,5"; with none the line has no value.
        for (int id : battle.EncounteredStageEnemyIDs())
            encountered += (encountered.empty() ? "" : ",") + std::to_string(id);
        std::printf("encountered: %s\n", encountered.c_str());
        std::printf("drops: %zu\n", battle.DropData().droppedRewards.size());
        std::printf("special: %s\n", battle.DidExecuteHyakki() ? "used" : "unused");
        std::printf("sniper shots: %d\n", battle.SniperShots());
        // Padded to 16 hexadecimal digits, so hashes have one width and compare as text.
        std::printf("hash: %016llx\n", static_cast<unsigned long long>(battle.StateHash()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "battlerunner: %s\n", e.what());
        // Exit status 1 means that the battle could not be set up or played, and 2 a bad command
        // line, configuration or tap file. A battle that ran returns 0 whatever its result, so
        // scripts must read the "result" line.
        return 1;
    }
    return 0;
}
