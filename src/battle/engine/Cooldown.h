#pragma once
#include "battle/engine/Range.h"
#include "engine/Event.h"

namespace game {

// A timer that counts elapsed seconds up to a required time and then stays finished until Reset.
class Cooldown {
public:
    // Required time 0. Not finished until the first Elapse, of any length.
    Cooldown() = default;
    explicit Cooldown(float cooldownTime) : requiredTime(cooldownTime) {}
    virtual ~Cooldown() = default;

    float RequiredTime() const { return requiredTime; }
    // Stores the value; when it is at or below the elapsed time the timer is finished (no OnFinish).
    void SetRequiredTime(float value);
    float ElapsedTime() const { return elapsedTime; }
    bool IsFinished() const { return isFinished; }

    // Adds the time; on reaching the required time the timer finishes and raises OnFinish once.
    void Elapse(float deltaTime);
    // Elapses the whole required time: an unfinished timer finishes at once.
    void Finish();
    // Unfinished, nothing elapsed; the required time stays.
    virtual void Reset();
    // Elapsed time over required time; a timer that requires no time reports 1.
    float Progress() const;

    engine::Event<> OnFinish;

protected:
    float requiredTime = 0;
    float elapsedTime = 0;
    bool isFinished = false;
};

// A cooldown whose required time is drawn from a range at every Reset.
class RandomCooldown : public Cooldown {
public:
    // Draws the first required time.
    explicit RandomCooldown(game::Range range);

    const game::Range& Range() const { return range; }
    void SetRange(game::Range value) { range = value; }

    // Unfinished, nothing elapsed, a new required time drawn; a draw at or below 0 finishes the
    // timer at once (no OnFinish).
    void Reset() override;

private:
    game::Range range;
};

}  // namespace game
