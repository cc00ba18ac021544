#pragma once
#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"

namespace engine {

// The one frame step of everything that plays over time: timelines, animators, legacy animations,
// skeletons, tweens, particle systems and video players. It runs in the PostUpdate phase of
// Engine::Step, that is after every Update and after the tasks of the frame, and before LateUpdate.
// Within the step the kinds advance in a fixed order (the Order values below), whatever order they
// were first used in.
//
// The timing rule shared by all of them: in the media step of frame F, whatever was playing before
// frame F began moves on by frame F's delta (times its own speed); whatever was started during
// frame F (in an Update, a task or an event handler that ran before the step) moves on by 0 in that
// step, so that its start notices and its events at time 0 are raised, and moves on by the delta of
// frame F+1 in the next step. A thing of length d started in frame N therefore ends in the step of
// the first frame N+k for which the deltas of frames N+1 .. N+k, summed in single precision, reach
// d. Something started after the step (in LateUpdate or an end-of-frame task) moves on by the delta
// of frame F+1 in the next step.
//
// Notices (ends, events, completions) are raised inside the step, so a task that waits for one of
// them resumes in the task step of the next frame, and a LateUpdate of the same frame already sees
// the new state.
class MediaSystem : public Service {
public:
    enum Order {
        Directors = 10,
        Animators = 20,
        Animations = 30,
        Skeletons = 40,
        Tweens = 50,
        Particles = 60,
        Videos = 70,
    };

    explicit MediaSystem(Engine& engine);
    ~MediaSystem() override;

    void AddStep(int order, std::function<void()> step);

    // The delta that something started in frame `startFrame` gets in this frame's step: 0 in its
    // start frame, else the frame's scaled (or unscaled) delta.
    static float FrameDelta(long long startFrame, bool unscaled = false) {
        Engine& e = Engine::Current();
        if (startFrame >= e.frameCount()) return 0.0f;
        return unscaled ? e.unscaledDeltaTime() : e.deltaTime();
    }
    // The current frame number, for stamping starts.
    static long long CurrentFrame() { return Engine::HasCurrent() ? Engine::Current().frameCount() : 0; }

private:
    void Run();
    Engine& engine_;
    int hook_ = 0;
    struct Step {
        int order;
        std::function<void()> fn;
    };
    std::vector<Step> steps_;
    std::vector<std::function<void()>> running_;  // Run's copies, kept for their room
};

// Handles of the components of one kind that play over time, in the order they first woke up.
// Destroyed components drop out by themselves; the list is compacted now and then.
template <class T>
class PlayingList {
public:
    void Add(T* item) {
        for (auto& r : items_)
            if (r.Get() == item) return;
        items_.emplace_back(item);
    }
    // Calls f for every live item present when the walk began, in order. Items added during the
    // walk wait for the next one.
    template <class F>
    void ForEach(F&& f) {
        size_t n = items_.size();
        size_t dead = 0;
        for (size_t i = 0; i < n && i < items_.size(); ++i) {
            T* t = items_[i].Get();
            if (!t) {
                ++dead;
                continue;
            }
            f(t);
        }
        if (dead > 16 && dead * 2 > items_.size()) std::erase_if(items_, [](const Ref<T>& r) { return !r; });
    }
    size_t Size() const { return items_.size(); }

private:
    std::vector<Ref<T>> items_;
};

}  // namespace engine
