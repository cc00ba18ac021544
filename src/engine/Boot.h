#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

// Start-up of a build, once per engine:
//   1. the build's first scene is loaded (at once) and becomes the active scene;
//   2. the start-up hooks run, in the order they were added (the game's creates its system object);
//   3. frames follow: the objects made so far start (Start) before their first Update.
// The first scene is the one given to Start, unless the command line (--first-scene <name>) or the
// configuration value "first_scene" (the environment variable CLIENT_FIRST_SCENE) names another;
// tests and tools pick their own.
class Boot : public Service {
public:
    explicit Boot(Engine& engine) : engine_(engine) {}

    // Takes --first-scene, --data-dir and --resources from the command line.
    void Configure(int argc, const char* const* argv);
    void SetFirstScene(std::string name) { firstSceneOverride_ = std::move(name); }
    // The scene that Start loads, given the build's own first scene.
    std::string FirstScene(std::string_view buildFirstScene) const;

    void AddStartupHook(std::function<void()> hook) { hooks_.push_back(std::move(hook)); }

    // Steps 1 and 2. Returns the first scene; null (with an error logged) when it is not registered,
    // in which case no hook runs. A second call does nothing and returns null.
    Scene* Start(std::string_view buildFirstScene);
    bool Started() const { return started_; }

    // Steps frames of 1 / target frame rate (30 when none is set) until the game asks to quit
    // (Device::Quit) or maxFrames frames have run (no limit when negative). When paced, each frame
    // waits for its time on the real clock. `beforeFrame` runs before each step (a display hands
    // over its input), `afterFrame` after it (the display draws). Returns the number of frames run.
    long long Run(long long maxFrames, bool paced, const std::function<void()>& beforeFrame = {},
                  const std::function<void()>& afterFrame = {});

private:
    Engine& engine_;
    std::string firstSceneOverride_;
    std::vector<std::function<void()>> hooks_;
    bool started_ = false;
};

}  // namespace engine
