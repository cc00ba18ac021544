#pragma once
#include "battle/engine/Timeline.h"
#include "engine/LegacyAnimation.h"

namespace game {

// Follows the battle clock with the legacy animation player of its object: while the player plays,
// the state of its default clip runs at the clock's scale (absolute, not relative to an initial speed).
class AnimationTimeline : public Timeline {
    ENGINE_COMPONENT(AnimationTimeline)

    void Initialize() override;
    void ApplyScale(float scale) override;

    engine::Animation* Target() const { return target.Get(); }
    float CurrentScale() const { return currentScale; }

protected:
    // Each frame the kept scale reaches the default clip's state, so a clip that starts playing after
    // a scale change runs at it from the next frame on.
    void Update() override;

private:
    engine::Ref<engine::Animation> target;
    float currentScale = 1;
};

}  // namespace game
