/*
 * Settles where a build begins and drives its frames. What Configure or SetFirstScene stores feeds
 * FirstScene, whose answer Start loads and makes active before it runs the hooks, so both matter
 * only before Start. Run then steps the engine until the frame limit or a quit request.
 */
#include "engine/Boot.h"

#include <chrono>
#include <thread>

#include "engine/Configuration.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"

namespace engine {

void Boot::Configure(int argc, const char* const* argv) {
    // Stops one short of argc, so argv[i + 1] exists; an option given last, without a value, is
    // ignored.
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--first-scene") SetFirstScene(argv[i + 1]);
        if (a == "--resources") engine_.Get<Resources>().SetRoot(argv[i + 1]);
    }
    engine_.Get<DataFolder>().Configure(argc, argv);
}

std::string Boot::FirstScene(std::string_view buildFirstScene) const {
    if (!firstSceneOverride_.empty()) return firstSceneOverride_;
    if (auto configured = Configuration::Global().Get("first_scene"); configured && !configured->empty())
        return *configured;
    return std::string(buildFirstScene);
}

Scene* Boot::Start(std::string_view buildFirstScene) {
    if (started_) {
        Log::Error("the engine has started already");
        return nullptr;
    }
    // Set before loading, so a failed load uses up the one start too, and a hook that calls Start
    // is refused.
    started_ = true;
    std::string name = FirstScene(buildFirstScene);
    Scene* first = engine_.Get<SceneManager>().LoadScene(name);
    if (!first) {
        Log::Error("the first scene \"" + name + "\" cannot be loaded");
        return nullptr;
    }
    // A hook may load another scene and destroy this one, so the result is looked up by handle
    // rather than through the old pointer.
    int handle = first->handle();
    engine_.SetActiveScene(first);
    // Walks a copy: a hook that adds hooks cannot disturb the loop, and the added ones do not run.
    auto hooks = hooks_;
    for (auto& hook : hooks) hook();
    return engine_.Get<SceneManager>().GetSceneByHandle(handle);
}

long long Boot::Run(long long maxFrames, bool paced, const std::function<void()>& beforeFrame,
                    const std::function<void()>& afterFrame) {
    Device& device = engine_.Get<Device>();
    auto next = std::chrono::steady_clock::now();
    long long frames = 0;
    while ((maxFrames < 0 || frames < maxFrames) && !device.QuitRequested()) {
        int fps = engine_.targetFrameRate() > 0 ? engine_.targetFrameRate() : 30;
        if (beforeFrame) beforeFrame();
        engine_.Step(1.0f / static_cast<float>(fps));
        if (afterFrame) afterFrame();
        ++frames;
        if (paced) {
            next += std::chrono::microseconds(1000000 / fps);
            auto now = std::chrono::steady_clock::now();
            if (next < now) next = now;  // a slow frame does not make the next ones rush
            std::this_thread::sleep_until(next);
        }
    }
    return frames;
}

}  // namespace engine
