#pragma once
#include "battle/engine/Timeline.h"
#include "engine/Animator.h"

namespace game {

// Follows the battle clock with the animator of its object, relative to the animator's speed at
// initialisation (an animator at 0.5 plays at 1.0 under the speed-up).
class AnimatorTimeline : public Timeline {
    ENGINE_COMPONENT(AnimatorTimeline)

    void Initialize() override;
    void ApplyScale(float scale) override;

    engine::Animator* Target() const { return target.Get(); }
    float DefaultSpeed() const { return defaultSpeed; }

private:
    engine::Ref<engine::Animator> target;
    float defaultSpeed = 0;
};

}  // namespace game
