#pragma once
#include "battle/engine/Timeline.h"
#include "framework/SkeletonPlayer.h"

namespace game {

// Follows the battle clock with the skeleton player of its object (absolute time scale). A player
// that is not initialised yet keeps its own speed; it takes the clock's scale at the next push.
class SkeletonPlayerTimeline : public Timeline {
    ENGINE_COMPONENT(SkeletonPlayerTimeline)

    void Initialize() override;
    void ApplyScale(float scale) override;

    SkeletonPlayer* Target() const { return target.Get(); }

private:
    engine::Ref<SkeletonPlayer> target;
};

}  // namespace game
