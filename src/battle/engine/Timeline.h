#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

class TimeKeeper;

// Turns the battle clock's scale into the speed of one kind of animated component on its scene
// object. The base kind animates nothing; it only holds a place for the clock (Battle's TimeKeeper).
class Timeline : public engine::Component {
    ENGINE_COMPONENT(Timeline)

    Timeline() = default;
    // A clone starts uninitialised and unregistered.
    Timeline(const Timeline& other) : engine::Component(other), uniqueScale(other.uniqueScale) {}

    // The clock that registered this timeline; null when none did or when that clock is gone.
    game::TimeKeeper* TimeKeeper() const { return keeper_ ? *keeper_ : nullptr; }
    bool HasInitialized() const { return hasInitialized; }
    float UniqueScale() const { return uniqueScale; }
    void SetUniqueScaleValue(float value) { uniqueScale = value; }

    // The base marks itself initialised.
    virtual void Initialize() { hasInitialized = true; }
    // The base does nothing.
    virtual void ApplyScale(float) {}

    // Initialises unless done, then applies UniqueScale x scale.
    void UpdateScale(float scale);
    // Stores the unique scale, initialises unless done, then applies the clock's applied scale x the
    // unique scale (only while a clock holds the timeline).
    void SetUniqueScale(float scale);

protected:
    void Awake() override;
    bool hasInitialized = false;

private:
    friend class TimeKeeper;
    std::shared_ptr<game::TimeKeeper*> keeper_;
    float uniqueScale = 1;
};

// Creates the timelines for the components that a rule knows under a registered object.
class ITimelineAddingRule {
public:
    virtual ~ITimelineAddingRule() = default;
    // Returns the timelines it created.
    virtual std::vector<Timeline*> AddTimeline(engine::Transform* root) = 0;
};

// For every TTarget component on root and all its descendants (inactive ones included), in
// hierarchy order, adds a TTimeline to the component's scene object unless it carries one already.
template <class TTarget, class TTimeline>
class TimelineAddingRule : public ITimelineAddingRule {
public:
    std::vector<Timeline*> AddTimeline(engine::Transform* root) override {
        std::vector<Timeline*> created;
        if (!root) return created;
        for (TTarget* target : root->gameObject()->GetComponentsInChildren<TTarget>(true)) {
            auto* component = dynamic_cast<engine::Component*>(target);
            if (!component) continue;
            engine::GameObject* owner = component->gameObject();
            if (owner->GetComponent<TTimeline>()) continue;
            created.push_back(owner->AddComponent<TTimeline>());
        }
        return created;
    }
};

// A component of the program that follows the battle clock through its own time scale.
class ISimpleTimelineTarget {
public:
    virtual ~ISimpleTimelineTarget() = default;
    virtual float TimeScale() const = 0;
    virtual void SetTimeScale(float value) = 0;
};

// Applies the clock's scale to the first ISimpleTimelineTarget of its scene object.
class SimpleTimeline : public Timeline {
    ENGINE_COMPONENT(SimpleTimeline)

    void Initialize() override;
    void ApplyScale(float scale) override;
    ISimpleTimelineTarget* Target() const;

private:
    engine::Ref<engine::Component> target;
};

}  // namespace game
