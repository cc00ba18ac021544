/*
 * Advances the battle clock once a frame and passes its scale on to the registered timelines. A
 * requested scale stays pending until Update, which pushes it before measuring the frame, so clock
 * and timelines change speed together. Timelines that join in between get the applied scale, not
 * the pending one, and so match those already registered.
 */
#include "battle/engine/TimeKeeper.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace game {

TimeKeeper::TimeKeeper(float defaultScale) : scale(defaultScale), self_(std::make_shared<TimeKeeper*>(this)) {
    AddTimelineAddingRule<ISimpleTimelineTarget, SimpleTimeline>();
    // No timeline is registered yet, so this only sets appliedScale to defaultScale; without it,
    // timelines added before the first Update could start at the wrong speed.
    ApplyScale();
}

// Timelines share this cell, so clearing it makes their TimeKeeper() return null instead of a
// dangling pointer.
TimeKeeper::~TimeKeeper() { *self_ = nullptr; }

void TimeKeeper::Update() {
    if (scale != appliedScale) ApplyScale();
    // At scale 2, a 0.02 s frame adds 0.02 to time and 0.04 to scaledTime; at scale 0 even the
    // unscaled time stands still.
    if (scale != 0) {
        deltaTime = engine::Time::deltaTime();
        scaledDeltaTime = deltaTime * scale;
    } else {
        deltaTime = 0;
        scaledDeltaTime = 0;
    }
    time += deltaTime;
    scaledTime += scaledDeltaTime;
}

void TimeKeeper::Reset() {
    time = 0;
    scaledTime = 0;
    deltaTime = 0;
    scaledDeltaTime = 0;
}

void TimeKeeper::ApplyScale() {
    appliedScale = scale;
    std::erase_if(managedTimelines, [](const engine::Ref<Timeline>& t) { return !t; });
    // Walks by index because the virtual calls below could register a timeline, and growth of the
    // vector would invalidate iterators.
    for (size_t i = 0; i < managedTimelines.size(); ++i) {
        Timeline* timeline = managedTimelines[i].Get();
        if (!timeline) continue;
        if (!timeline->HasInitialized()) timeline->Initialize();
        timeline->ApplyScale(appliedScale * timeline->UniqueScale());
    }
}

void TimeKeeper::AddTimeline(Timeline* timeline) {
    if (!timeline) return;
    timeline->keeper_ = self_;
    if (!timeline->HasInitialized()) timeline->Initialize();
    timeline->ApplyScale(appliedScale * timeline->UniqueScale());
    // Adding a timeline again reapplies its scale but makes no second entry.
    if (!Manages(timeline)) managedTimelines.emplace_back(timeline);
}

void TimeKeeper::AddTarget(engine::Transform* root, bool autoAddTimelineForRule) {
    if (!root) return;
    std::vector<Timeline*> found = root->gameObject()->GetComponentsInChildren<Timeline>(false);
    if (found.empty()) {
        AddTimeline(root->gameObject()->AddComponent<Timeline>());
    } else {
        for (Timeline* timeline : found) AddTimeline(timeline);
    }
    if (!autoAddTimelineForRule) return;
    for (size_t i = 0; i < timelineAddingRules.size(); ++i)
        for (Timeline* timeline : timelineAddingRules[i]->AddTimeline(root)) AddTimeline(timeline);
}

void TimeKeeper::RemoveTarget(engine::Transform* target) {
    if (!target) return;
    for (Timeline* timeline : target->gameObject()->GetComponentsInChildren<Timeline>(false)) {
        RemoveTimeline(timeline);
        engine::Destroy(timeline);
    }
}

void TimeKeeper::RemoveTimeline(Timeline* timeline) {
    std::erase_if(managedTimelines, [&](const engine::Ref<Timeline>& t) { return !t || t.Get() == timeline; });
}

std::vector<Timeline*> TimeKeeper::ManagedTimelines() const {
    std::vector<Timeline*> out;
    for (auto& t : managedTimelines)
        if (Timeline* timeline = t.Get()) out.push_back(timeline);
    return out;
}

bool TimeKeeper::Manages(const Timeline* timeline) const {
    return std::any_of(managedTimelines.begin(), managedTimelines.end(),
                       [&](const engine::Ref<Timeline>& t) { return t.Get() == timeline; });
}

}  // namespace game
