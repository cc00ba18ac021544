// The executable: loads the configuration, boots the engine with the first scene and runs frames.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "engine/Configuration.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

struct Options {
    int frames = 90;
    bool paced = true;
};

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--frames" && i + 1 < argc) o.frames = std::atoi(argv[++i]);
        if (a == "--fast") o.paced = false;
    }
    return o;
}

// Counts the frames that the first scene sees.
class FrameCounter : public engine::Component {
    ENGINE_COMPONENT(FrameCounter)
    int frames = 0;

protected:
    void Update() override { ++frames; }
};

}  // namespace

int main(int argc, char** argv) {
    Options options = ParseOptions(argc, argv);
    std::string error;
    if (!engine::Configuration::Global().Load(argc, argv, &error)) {
        std::fprintf(stderr, "client: %s\n", error.c_str());
        return 1;
    }

    engine::Engine engine;
    engine.SetTargetFrameRate(30);
    engine.SetVSyncCount(0);
    engine::Scene* first = engine.CreateScene("Logo");
    engine.SetActiveScene(first);
    auto* counter = engine::GameObject::Create("FrameCounter")->AddComponent<FrameCounter>();

    const float dt = 1.0f / static_cast<float>(engine.targetFrameRate());
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < options.frames; ++i) {
        engine.Step(dt);
        if (options.paced) {
            next += std::chrono::microseconds(static_cast<long long>(1e6 / engine.targetFrameRate()));
            std::this_thread::sleep_until(next);
        }
    }
    std::printf("client: first scene \"%s\", %d frames at %d fps, %.2f s of frame time\n", first->name().c_str(),
                counter->frames, engine.targetFrameRate(), engine.time());
    return 0;
}
