/*
 * Plays an animator at its initial speed multiplied by the scale it is given.
 */
#include "battle/engine/AnimatorTimeline.h"

#include "engine/Log.h"

namespace game {
namespace {
constexpr const char* kMissingTarget = "AnimatorTimlineのtargetが存在しません。";
}

void AnimatorTimeline::Initialize() {
    Timeline::Initialize();
    target = gameObject() ? gameObject()->GetComponent<engine::Animator>() : nullptr;
    if (target) {
        defaultSpeed = target->speed;
    } else {
        engine::Log::Error(kMissingTarget);
        defaultSpeed = 0;
    }
}

void AnimatorTimeline::ApplyScale(float scale) {
    engine::Animator* animator = target.Get();
    if (!animator) {
        engine::Log::Error(kMissingTarget);
        return;
    }
    // Scales the stored speed, not the current one, so repeated calls do not compound: 0.5 at
    // scale 2 gives 1.0 every time.
    animator->speed = defaultSpeed * scale;
}

}  // namespace game
