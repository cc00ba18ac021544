/*
 * Runs the throw of one icon: Play draws the flight's values and remembers the start, then each
 * LateUpdate advances a scaled clock and Place works out the position from that start until the
 * duration is reached.
 */
#include "battle/scene/DropRewardEffect.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

engine::SpriteRenderer* DropRewardEffect::IconRenderer() {
    if (!iconRenderer) {
        iconRenderer = GetComponent<engine::SpriteRenderer>();
        if (!iconRenderer) iconRenderer = GetComponentInChildren<engine::SpriteRenderer>(true);
    }
    return iconRenderer.Get();
}

void DropRewardEffect::SetSprite(std::shared_ptr<const engine::Sprite> sprite) {
    if (engine::SpriteRenderer* renderer = IconRenderer()) renderer->sprite = std::move(sprite);
}

void DropRewardEffect::OnEnable() {
    if (playOnEnable) Play();
}

void DropRewardEffect::Play() {
    isPlaying = true;
    currentDuration = durationRange.Random();
    currentDistance = distanceRange.Random();
    currentHeight = HeightRange.Random();
    elapsedTime = 0;
    startLocalPosition = transform()->localPosition;
}

void DropRewardEffect::LateUpdate() {
    if (!isPlaying) return;
    elapsedTime += engine::Time::deltaTime() * timeScale;
    Place();
    if (elapsedTime >= currentDuration) isPlaying = false;
}

// The position comes from the start and the elapsed share, not from the last frame's position.
// With duration 2, elapsed 0.5, distance 4 and flipX, t is 0.25 and x is the start minus 1. A
// duration of 0 gives t = 1 without dividing.
void DropRewardEffect::Place() {
    float t = currentDuration > 0 ? elapsedTime / currentDuration : 1.0f;
    float x = startLocalPosition.x + t * currentDistance * (flipX ? -1.0f : 1.0f);
    float y = startLocalPosition.y + heightCurve.Evaluate(t) * currentHeight;
    transform()->localPosition = engine::Vector3(x, y, startLocalPosition.z);
}

}  // namespace game
