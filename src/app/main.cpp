// The executable: loads the configuration, boots the engine with the first scene and runs frames.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Boot.h"
#include "engine/Configuration.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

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
    // Until the game's own scenes are built, the build's first scene only counts its frames.
    if (!engine::SceneRegistry::Instance().Contains("Logo"))
        engine::SceneRegistry::Instance().Register(
            "Logo", [](engine::Scene&) { engine::GameObject::Create("FrameCounter")->AddComponent<FrameCounter>(); });

    auto& boot = engine.Get<engine::Boot>();
    boot.Configure(argc, argv);
    engine::Scene* first = boot.Start("Logo");
    if (!first) {
        std::fprintf(stderr, "client: the first scene cannot be loaded\n");
        return 1;
    }
    std::string firstName = first->name();
    long long frames = boot.Run(options.frames, options.paced);
    auto* counter = engine.FindObjectOfType<FrameCounter>();
    std::printf("client: first scene \"%s\", %lld frames (%d seen) at %d fps, %.2f s of frame time\n",
                firstName.c_str(), frames, counter ? counter->frames : 0, engine.targetFrameRate(), engine.time());
    return 0;
}
