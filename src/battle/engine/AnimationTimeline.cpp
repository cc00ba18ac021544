/*
 * Keeps a legacy animation in step with the battle's time scale. ApplyScale just stores the scale,
 * and Update writes it to the playing clip's state.
 */
#include "battle/engine/AnimationTimeline.h"

#include "engine/Log.h"

namespace game {
namespace {
constexpr const char* kMissingTarget = "AnimationTimlineのtargetが存在しません。";
}

void AnimationTimeline::Initialize() {
    Timeline::Initialize();
    target = gameObject() ? gameObject()->GetComponent<engine::Animation>() : nullptr;
    if (!target) engine::Log::Error(kMissingTarget);
}

void AnimationTimeline::ApplyScale(float scale) {
    if (!target) {
        engine::Log::Error(kMissingTarget);
        return;
    }
    currentScale = scale;
}

void AnimationTimeline::Update() {
    engine::Animation* animation = target.Get();
    if (!animation || !animation->isPlaying()) return;
    std::shared_ptr<const engine::AnimationClip> clip = animation->clip();
    if (!clip) return;
    // The state is looked up by clip name on each update, so a replaced default clip is picked up
    // too.
    if (engine::AnimationState* state = animation->GetState(clip->name)) state->speed = currentScale;
}

}  // namespace game
