#pragma once
#include <string>

namespace game::app {

// The client's command line:
//   client [--config <file>] [--data-dir <folder>] [--resources <folder>] [--first-scene <name>]
//          [--frames <n>] [--fast] [--autoplay <session>] [--help]
// --config, --data-dir, --resources and --first-scene are read by the engine's own start-up
// (engine::Configuration, engine::Boot); this parser checks that every argument is one of these with
// its value, and reads the rest.
struct CommandLine {
    // Frames run before the client reports and ends.
    long long frames = 90;
    // Whether frames keep to the frame rate on the real clock (--fast: no).
    bool paced = true;
    // --autoplay <session>: the scripted session the headless player plays (autoplay/Sessions.h) instead
    // of running frames; empty when none.
    std::string autoplay;
    // --help or -h: print Usage() and end.
    bool help = false;
    // The first fault of the command line (an unknown argument, a missing or bad value); empty when none.
    std::string error;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text, ending with a line break.
std::string Usage();

}  // namespace game::app
