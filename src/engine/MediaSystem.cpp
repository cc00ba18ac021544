#include "engine/MediaSystem.h"

#include <algorithm>

namespace engine {

MediaSystem::MediaSystem(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddFrameHook(FramePhase::PostUpdate, [this] { Run(); });
}

MediaSystem::~MediaSystem() { engine_.RemoveFrameHook(hook_); }

void MediaSystem::AddStep(int order, std::function<void()> step) {
    auto at = std::upper_bound(steps_.begin(), steps_.end(), order,
                               [](int o, const Step& s) { return o < s.order; });
    steps_.insert(at, Step{order, std::move(step)});
}

void MediaSystem::Run() {
    // Steps added while running (a kind used for the first time from an event) join next frame.
    // The copies go into a list kept from frame to frame, so that a frame allocates nothing.
    size_t n = steps_.size();
    std::vector<std::function<void()>> run = std::move(running_);
    run.clear();
    run.reserve(n);
    for (size_t i = 0; i < n; ++i) run.push_back(steps_[i].fn);
    for (auto& fn : run) fn();
    run.clear();
    running_ = std::move(run);
}

}  // namespace engine
