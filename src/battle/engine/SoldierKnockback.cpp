/*
 * Computes where a thrown unit stands. The player keeps the start position and the elapsed time,
 * turns them into a progress and asks the path for the point; the path keeps no playing state.
 */
#include "battle/engine/SoldierKnockback.h"

namespace game {

engine::Vector3 SoldierKnockback::CalculatePosition(engine::Vector3 defaultPosition, float, bool) const {
    return defaultPosition;
}

engine::Vector3 AnimationCurveKnockback::CalculatePosition(engine::Vector3 defaultPosition, float progress,
                                                           bool gotoLeft) const {
    float s = gotoLeft ? -1.0f : 1.0f;
    float travelled = distance * progress;
    // From x = 5 with a distance of 2, a progress of 0.5 toward the left gives 5 - 1 = 4.
    float x = defaultPosition.x + s * travelled;
    float height = heightCurve ? heightCurve(progress) : 0.0f;
    float y = defaultPosition.y + height * maxHeight;
    return {x, y, defaultPosition.z};
}

void SoldierKnockbackPlayer::PlayKnockback(engine::Vector3 position, std::shared_ptr<const SoldierKnockback> k) {
    if (isPlaying) return;
    time = 0;
    isPlaying = true;
    defaultPosition = position;
    knockback = std::move(k);
}

engine::Vector3 SoldierKnockbackPlayer::UpdateKnockback(float deltaTime) {
    if (!isPlaying) return engine::Vector3::zero();
    float duration = knockback ? knockback->Duration() : 0.0f;
    time += deltaTime;
    if (time >= duration) {
        // With a duration of 0.5, a time of 0.6 is cut to 0.5, so the last position is computed at
        // exactly 1.
        time = duration;
        isPlaying = false;
    }
    float progress = duration == 0 ? 0.0f : time / duration;
    return knockback ? knockback->CalculatePosition(defaultPosition, progress, gotoLeft) : defaultPosition;
}

}  // namespace game
