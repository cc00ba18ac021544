#pragma once
#include <memory>
#include <vector>

#include "battle/engine/Timeline.h"
#include "engine/Object.h"

namespace engine {
class Transform;
}

namespace game {

// The battle clock: unscaled and scaled battle seconds, the requested time scale (0 paused,
// 1 normal, 2 speed-up) and the timelines that follow it.
class TimeKeeper {
public:
    // Installs the rule for ISimpleTimelineTarget components; scale = defaultScale, times 0.
    explicit TimeKeeper(float defaultScale);
    ~TimeKeeper();
    TimeKeeper(const TimeKeeper&) = delete;
    TimeKeeper& operator=(const TimeKeeper&) = delete;

    // Once a frame: a changed scale reaches the timelines first; then the frame's delta (0 while the
    // scale is 0) is added to the times.
    void Update();
    // The four times back to 0; scale and timelines unchanged.
    void Reset();

    float Scale() const { return scale; }
    // Only stores the value: it reaches the timelines at the next Update.
    void SetScale(float value) { scale = value; }
    float Time() const { return time; }
    float ScaledTime() const { return scaledTime; }
    float DeltaTime() const { return deltaTime; }
    float ScaledDeltaTime() const { return scaledDeltaTime; }
    float AppliedScale() const { return appliedScale; }

    // Pushes the scale to every timeline.
    void ApplyScale();

    template <class TTarget, class TTimeline>
    void AddTimelineAddingRule() {
        timelineAddingRules.push_back(std::make_unique<TimelineAddingRule<TTarget, TTimeline>>());
    }
    void ClearTimelineAddingRule() { timelineAddingRules.clear(); }

    // Registers every timeline on root and its active descendants (a plain Timeline is added to root
    // when there is none), then, when asked, the timelines that the adding rules create.
    void AddTarget(engine::Transform* root, bool autoAddTimelineForRule);
    void AddTimeline(Timeline* timeline);
    // Unregisters and destroys every timeline on target and its active descendants.
    void RemoveTarget(engine::Transform* target);
    // Unregisters the timeline; the component stays.
    void RemoveTimeline(Timeline* timeline);

    // The registered timelines that still exist.
    std::vector<Timeline*> ManagedTimelines() const;
    bool Manages(const Timeline* timeline) const;

private:
    float time = 0;
    float scaledTime = 0;
    float deltaTime = 0;
    float scaledDeltaTime = 0;
    float scale = 1;
    float appliedScale = 1;
    std::vector<engine::Ref<Timeline>> managedTimelines;
    std::vector<std::unique_ptr<ITimelineAddingRule>> timelineAddingRules;
    // Shared with the registered timelines, which read null through it once the clock is gone.
    std::shared_ptr<TimeKeeper*> self_;
};

}  // namespace game
