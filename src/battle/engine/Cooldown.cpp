/*
 * Counts time up to a limit and holds it there: finishing clamps elapsedTime to requiredTime, and
 * further elapses do nothing until Reset.
 */
#include "battle/engine/Cooldown.h"

namespace game {

void Cooldown::SetRequiredTime(float value) {
    requiredTime = value;
    if (value <= elapsedTime) {
        elapsedTime = value;
        isFinished = true;
    }
}

void Cooldown::Elapse(float deltaTime) {
    if (isFinished) return;
    elapsedTime += deltaTime;
    if (elapsedTime >= requiredTime) {
        elapsedTime = requiredTime;
        isFinished = true;
        // Raised last, so a handler sees the finished timer and can call Reset on it.
        OnFinish.Invoke();
    }
}

void Cooldown::Finish() { Elapse(requiredTime); }

void Cooldown::Reset() {
    isFinished = false;
    elapsedTime = 0;
}

float Cooldown::Progress() const {
    if (requiredTime == 0) return 1;
    return elapsedTime / requiredTime;
}

RandomCooldown::RandomCooldown(game::Range range_) : Cooldown(0), range(range_) { RandomCooldown::Reset(); }

void RandomCooldown::Reset() {
    isFinished = false;
    elapsedTime = 0;
    requiredTime = range.Random();
    // Without this, a draw of 0 would stay unfinished until the next Elapse.
    if (requiredTime <= 0) {
        elapsedTime = requiredTime;
        isFinished = true;
    }
}

}  // namespace game
