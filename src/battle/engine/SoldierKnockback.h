#pragma once
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

// A knockback path: where a unit thrown back from a position stands at a progress from 0 to 1. The
// base holds the unit in place for the duration.
class SoldierKnockback {
public:
    virtual ~SoldierKnockback() = default;

    float Duration() const { return duration; }
    void SetDuration(float value) { duration = value; }

    virtual engine::Vector3 CalculatePosition(engine::Vector3 defaultPosition, float progress, bool gotoLeft) const;

protected:
    float duration = 0;
};

// The height of a knockback arc at a progress from 0 to 1, as an animation curve gives it.
using KnockbackHeightCurve = std::function<float(float progress)>;

// A straight throw along x at constant speed over the distance, with the height of the arc from a
// curve scaled by maxHeight.
class AnimationCurveKnockback : public SoldierKnockback {
public:
    const KnockbackHeightCurve& HeightCurve() const { return heightCurve; }
    void SetHeightCurve(KnockbackHeightCurve value) { heightCurve = std::move(value); }
    float Distance() const { return distance; }
    void SetDistance(float value) { distance = value; }
    float MaxHeight() const { return maxHeight; }
    void SetMaxHeight(float value) { maxHeight = value; }

    // x = default x + s x (distance x progress), s = -1 toward the left; y = default y + curve(progress)
    // x maxHeight (no curve: no height); z kept.
    engine::Vector3 CalculatePosition(engine::Vector3 defaultPosition, float progress, bool gotoLeft) const override;

private:
    KnockbackHeightCurve heightCurve;
    float distance = 0;
    float maxHeight = 0;
};

// Plays the current knockback of the unit on the same scene object.
class SoldierKnockbackPlayer : public engine::Component {
    ENGINE_COMPONENT(SoldierKnockbackPlayer)

    bool GotoLeft() const { return gotoLeft; }
    void SetGotoLeft(bool value) { gotoLeft = value; }
    bool IsPlaying() const { return isPlaying; }
    float Time() const { return time; }
    const std::shared_ptr<const SoldierKnockback>& Knockback() const { return knockback; }

    // Ignored while playing; otherwise starts the knockback from the position.
    void PlayKnockback(engine::Vector3 defaultPosition, std::shared_ptr<const SoldierKnockback> knockback);
    // The unit's world position after deltaTime more of the knockback; the update that reaches the
    // duration ends the knockback at progress 1 (progress 0 for a knockback without duration).
    // (0, 0, 0) when nothing plays.
    engine::Vector3 UpdateKnockback(float deltaTime);
    // time = 0.
    void ResetKnockback() { time = 0; }
    // Ends a knockback that still plays (the unit's status was reset under it).
    void StopKnockback() {
        time = 0;
        isPlaying = false;
    }

private:
    engine::Vector3 defaultPosition;
    float time = 0;
    bool gotoLeft = false;
    bool isPlaying = false;
    std::shared_ptr<const SoldierKnockback> knockback;
};

}  // namespace game
