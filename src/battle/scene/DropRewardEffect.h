#pragma once
#include <memory>

#include "battle/engine/Range.h"
#include "battle/engine/Timeline.h"
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rendering.h"
#include "engine/Sprite.h"

namespace game {

// The flight of one dropped reward's icon out of a dead unit: a throw over a random distance and
// height, along the height curve, over a random duration. The three are drawn from the battle's
// random source when the flight starts; the icon stays where it lands.
class DropRewardEffect : public engine::Component, public ISimpleTimelineTarget {
    ENGINE_COMPONENT(DropRewardEffect)

    bool playOnEnable = true;
    // When unset: the sprite renderer of this object, else the first one below it.
    engine::Ref<engine::SpriteRenderer> iconRenderer;
    Range durationRange{1, 1};
    Range HeightRange{0, 0};
    Range distanceRange{0, 0};
    engine::AnimationCurve heightCurve;
    bool flipX = false;

    void SetSprite(std::shared_ptr<const engine::Sprite> sprite);
    // Draws the duration, the distance and the height (in that order) and starts from the current
    // local position.
    void Play();

    // A factor on the engine's frame time: 0 while the battle is paused, 2 at speed-up.
    float TimeScale() const override { return timeScale; }
    void SetTimeScale(float value) override { timeScale = value; }

    bool IsPlaying() const { return isPlaying; }
    float ElapsedTime() const { return elapsedTime; }
    float CurrentDuration() const { return currentDuration; }
    float CurrentDistance() const { return currentDistance; }
    float CurrentHeight() const { return currentHeight; }
    engine::SpriteRenderer* IconRenderer();

protected:
    void OnEnable() override;
    // After the frame's updates, so that a scale set by the battle's update counts in the same frame.
    void LateUpdate() override;

private:
    void Place();

    engine::Vector3 startLocalPosition;
    float timeScale = 1;
    float elapsedTime = 0;
    bool isPlaying = false;
    float currentDuration = 0;
    float currentDistance = 0;
    float currentHeight = 0;
};

}  // namespace game
