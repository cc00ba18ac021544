// The executable: reads the command line and the configuration, wires the libraries into start-up
// (app/Wiring.h), boots the engine with the build's first scene and runs frames.
#include <cstdio>
#include <exception>
#include <string>

#include "app/CommandLine.h"
#include "app/Wiring.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/Sessions.h"
#include "data/DatabaseAccess.h"
#include "engine/Boot.h"
#include "engine/Configuration.h"
#include "engine/Engine.h"
#include "framework/AudioPlayer.h"
#include "framework/SceneStacker.h"

namespace {

void Report(engine::Engine& engine, long long frames) {
    std::printf("client: %lld frames at %d fps, %.2f s of frame time\n", frames, engine.targetFrameRate(),
                engine.time());
    std::printf("client: database %s at %s\n", game::DatabaseAccess::IsOpen() ? "open" : "closed",
                game::DatabaseAccess::DatabasePath().c_str());
    if (auto* audio = game::AudioPlayer::Instance())
        std::printf("client: sound player with %zu sources\n", audio->AudioSourceDataList().size());
    if (auto* stacker = game::SceneStacker::Instance()) {
        for (const auto& stack : stacker->Stacks())
            if (auto top = stack->Peek())
                std::printf("client: stack %d shows \"%s\"\n", stack->StackNumber(), top->SceneName().c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const game::app::CommandLine command = game::app::ParseCommandLine(argc, argv);
    if (command.help) {
        std::fputs(game::app::Usage().c_str(), stdout);
        return 0;
    }
    if (!command.error.empty()) {
        std::fprintf(stderr, "client: %s\n%s", command.error.c_str(), game::app::Usage().c_str());
        return 2;
    }

    std::string error;
    if (!engine::Configuration::Global().Load(argc, argv, &error)) {
        std::fprintf(stderr, "client: %s\n", error.c_str());
        return 1;
    }

    try {
        engine::Engine engine;
        auto& boot = engine.Get<engine::Boot>();
        game::app::Wire(boot);
        boot.Configure(argc, argv);
        if (!boot.Start(game::app::FirstScene)) {
            std::fprintf(stderr, "client: the first scene cannot be loaded\n");
            return 1;
        }
        if (!command.autoplay.empty()) {
            // The headless player drives the client through its UI, frame after frame.
            game::autoplay::AutoPlayer player(engine, stdout);
            const bool played = player.Play(command.autoplay, game::autoplay::Session(command.autoplay));
            game::DatabaseAccess::Close();
            return played ? 0 : 1;
        }
        long long frames = boot.Run(command.frames, command.paced);
        Report(engine, frames);
    } catch (const std::exception& failure) {
        // A start-up that cannot go on (a missing setting, a database that cannot be opened) ends the
        // run with its reason instead of an abort.
        std::fprintf(stderr, "client: %s\n", failure.what());
        return 1;
    }
    return 0;
}
