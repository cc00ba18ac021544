/*
 * Turns the program's arguments into a CommandLine value and builds the usage text that goes with
 * it. A first pass looks for a help request alone; a second reads the arguments in order and stops
 * at the first fault, which it leaves as text in error. Rules that span several arguments are
 * applied after that pass, so the order on the command line does not matter to them. Nothing is
 * printed here: main tests help first, then error.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

#include "autoplay/Sessions.h"

namespace game::app {

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine command;
    // Help wins over everything, even a fault earlier in the line or a place where a value should
    // stand: "--frames --help" returns here with the defaults and no error. Index 0 is skipped as
    // the program's own name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            command.help = true;
            return command;
        }
    }
    // Tells an explicit "--frames 90" from the untouched default of 90, which the number alone
    // cannot show.
    bool framesGiven = false;
    for (int i = 1; i < argc && command.error.empty(); ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--fast") {
            command.paced = false;
            continue;
        }
        if (argument == "--window") {
            command.window = true;
            continue;
        }
        // The values of the first four are only checked for presence and then passed over; nothing
        // of them is kept in command.
        const bool takesValue = argument == "--config" || argument == "--data-dir" || argument == "--resources" ||
                                argument == "--first-scene" || argument == "--frames" || argument == "--autoplay";
        if (!takesValue) {
            command.error = "unknown argument \"" + std::string(argument) + "\"";
            break;
        }
        // Only a double dash marks a missing value, so "--config --fast" faults on --config, while
        // "--frames -5" gets through to the number check and its clearer message.
        if (i + 1 >= argc || std::string_view(argv[i + 1]).rfind("--", 0) == 0) {
            command.error = std::string(argument) + " needs a value";
            break;
        }
        // Moves i onto the value, so that the loop does not read it as an argument of its own.
        const std::string_view value = argv[++i];
        if (value.empty()) {
            command.error = std::string(argument) + " needs a value";
        } else if (argument == "--frames") {
            long long frames = 0;
            // from_chars reports text without a leading number and overflow through fault, but
            // stops quietly at the first character it cannot use: for "12x" it gives 12 with end
            // at the x, hence the comparison with the end of the text. 0 is accepted.
            auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), frames);
            if (fault != std::errc() || end != value.data() + value.size() || frames < 0)
                command.error = "--frames needs a whole number of frames, not \"" + std::string(value) + "\"";
            else
                command.frames = frames, framesGiven = true;
        } else if (argument == "--autoplay") {
            command.autoplay = std::string(value);
            // An empty session means that no session has this name.
            if (autoplay::Session(value).empty()) command.error = "--autoplay has no session \"" + command.autoplay + "\"";
        }
    }
    // The player steps frames itself and never draws: a window beside it would stand unanswered.
    if (command.error.empty() && command.window && !command.autoplay.empty())
        command.error = "--autoplay plays headless, without --window";
    // Since negative counts are refused above, -1 can only come from here. "--window --frames 200"
    // keeps 200.
    if (command.window && !framesGiven) command.frames = -1;
    return command;
}

std::string Usage() {
    return "usage: client [--config <file>] [--data-dir <folder>] [--resources <folder>] [--first-scene <name>]\n"
           "              [--frames <n>] [--fast] [--window] [--autoplay <session>] [--help]\n"
           "\n"
           "  --config <file>       the build's settings file (else CLIENT_CONFIG)\n"
           "  --data-dir <folder>   the application's data folder (else CLIENT_DATA_DIR, then\n"
           "                        $XDG_DATA_HOME/lane-battle-client or ~/.local/share/lane-battle-client)\n"
           "  --resources <folder>  the built-in resources (else CLIENT_RESOURCES_DIR, then content/resources)\n"
           "  --first-scene <name>  the scene loaded first (else CLIENT_FIRST_SCENE, then \"Logo\")\n"
           "  --frames <n>          the frames run before the client reports what it set up and ends (90;\n"
           "                        in a window, until it is closed)\n"
           "  --fast                frames follow each other at once instead of at the frame rate\n"
           "  --window              shows the game in a window on the display (DISPLAY) at 30 frames a\n"
           "                        second: mouse buttons and touches are fingers (Ctrl and the left button\n"
           "                        pinch), Escape is the back key, closing the window quits\n"
           "  --autoplay <session>  plays a scripted session through the UI, printing each screen it reaches\n"
           "                        and what it did there, and ends (0: played to its end, 1: a step failed);\n"
           "                        headless, without --window;\n"
           "                        sessions: " + [] {
               // Built from SessionNames() at each call, so the text follows the sessions that
               // exist; two names a and b become "a, b".
               std::string names;
               for (const std::string& name : autoplay::SessionNames()) names += (names.empty() ? "" : ", ") + name;
               return names;
           }() + "\n"
           "  --help, -h            this text\n";
}

}  // namespace game::app
