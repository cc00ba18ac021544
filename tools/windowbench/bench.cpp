// A frame of the client at the title, in a window and headless, beside the frame budget of 33.3 ms
// (wall-clock time: the display server's part of presenting counts).
// The window frame is the whole frame the client runs: its events handed to the engine, the engine's
// step, the draw list built from the UI tree, drawn and presented. Run it with a display:
//   CLIENT_CONFIG=config/development.json xvfb-run -s "-screen 0 1920x1080x24" build/tools/windowbench/windowbench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Wiring.h"
#include "engine/Boot.h"
#include "engine/Configuration.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/VideoPlayer.h"
#include "framework/SafeArea.h"
#include "framework/SceneStacker.h"
#include "framework/TransitionSceneController.h"
#include "window/Window.h"

namespace {

// The length of one frame at 30 frames a second, the same step Frame gives the engine.
constexpr double kBudgetSeconds = 1.0 / 30;

// Brings one engine and window to the title for all the benchmarks to share. The window refers to
// the engine, so the engine is declared first: it is built before the window and destroyed after
// it.
struct TitleRun {
    engine::Engine engine;
    engine::Window window{engine};
    std::string error;

    // A failed step leaves its reason in error and returns early; the benchmarks must check error
    // before running frames.
    TitleRun() {
        // mkdtemp writes the generated name over the X characters, so this has to be a writable
        // array.
        char folder[] = "/tmp/windowbench-XXXXXX";
        if (!mkdtemp(folder)) {
            error = "no data folder";
            return;
        }
        const char* argv[] = {"windowbench"};
        if (!engine::Configuration::Global().Load(1, argv, &error)) return;
        engine.Get<engine::DataFolder>().SetPath(folder);
        engine.Get<engine::Resources>().SetRoot(CLIENT_SOURCE_DIR "/content/resources");
        engine::WindowOptions options;
        options.width = static_cast<int>(game::SafeArea::FixedWidth);
        options.height = static_cast<int>(game::SafeArea::FixedHeight);
        if (!window.Open(options, &error)) return;
        auto& boot = engine.Get<engine::Boot>();
        game::app::Wire(boot);
        if (!boot.Start(game::app::FirstScene)) {
            error = "the first scene cannot be loaded";
            return;
        }
        // Up to the title with its movie ended by a tap.
        auto atTitle = [] {
            // The title counts as reached when no stacking or transition is under way and the top
            // scene of stack 2 is Title.
            auto* stacker = game::SceneStacker::Instance();
            if (!stacker || stacker->IsAnyStackInProcessOfStacking()) return false;
            auto* transition = stacker->FindSceneController<game::TransitionSceneController>();
            if (transition && transition->NowTransitioning()) return false;
            for (const auto& stack : stacker->Stacks())
                if (stack->StackNumber() == 2 && stack->Peek() && stack->Peek()->SceneName() == "Title") return true;
            return false;
        };
        // Waits for the title and its movie together, for at most 3000 frames, which is 100
        // seconds of engine time.
        for (int frame = 0; frame < 3000 && !(atTitle() && engine.Get<engine::Video>().IsFullScreenMoviePlaying());
             ++frame)
            Frame();
        engine.Get<engine::Input>().BeginTouch(0, {10, 10});
        engine.Get<engine::Input>().EndTouch(0, {10, 10});
        // Gives the tap one second of engine time to take effect before the check below.
        for (int frame = 0; frame < 30; ++frame) Frame();
        if (!atTitle() || engine.Get<engine::Video>().IsFullScreenMoviePlaying()) error = "the title was not reached";
    }
    void Frame() {
        window.PumpEvents();
        engine.Step(1.0f / 30);
        window.Draw();
    }
};

// The static object is built on the first call and reused afterwards. Each benchmark calls this
// before its timed loop, so the setup is not measured.
TitleRun& Run() {
    static TitleRun run;
    return run;
}

// Gives the time per frame as a share of the budget. 300 frames in 5 seconds have a budget of 10
// seconds; the rate is 10 / 5 = 2, and inverting it gives 0.5. Above 1 the frame is too slow.
void Report(benchmark::State& state) {
    state.counters["budget_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBudgetSeconds, benchmark::Counter::kIsRate |
                                                                                          benchmark::Counter::kInvert);
}

void BM_TitleFrameInWindow(benchmark::State& state) {
    TitleRun& run = Run();
    if (!run.error.empty()) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    for (auto _ : state) run.Frame();
    // Read after the loop, so it is the size of the last frame's draw list.
    state.counters["items"] = static_cast<double>(run.window.LastDrawList().size());
    Report(state);
}
BENCHMARK(BM_TitleFrameInWindow)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

// Times the engine's step alone, on the same run; the window exists but handles no events and
// draws nothing here.
void BM_TitleFrameHeadless(benchmark::State& state) {
    TitleRun& run = Run();
    if (!run.error.empty()) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    for (auto _ : state) run.engine.Step(1.0f / 30);
    Report(state);
}
BENCHMARK(BM_TitleFrameHeadless)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

// The engine is not stepped between draws, so its state stays put and the time is that of drawing
// alone.
void BM_TitleDrawOnly(benchmark::State& state) {
    TitleRun& run = Run();
    if (!run.error.empty()) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    for (auto _ : state) run.window.Draw();
    Report(state);
}
// Real time also counts the waits inside Draw, which CPU time would leave out.
BENCHMARK(BM_TitleDrawOnly)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
