/*
 * Pins down the edge cases of the battle timers and of the Range they draw from: when a Cooldown
 * counts as finished, which ways of finishing raise OnFinish, and when a RandomCooldown draws its
 * required time. The random tests either script the draws or seed the engine's generator, and both
 * must be done before the timer is constructed, because the constructor already draws.
 */
#include <gtest/gtest.h>

#include "BattleHarness.h"
#include "battle/engine/Cooldown.h"
#include "battle/engine/Range.h"

namespace game::testing {
namespace {

TEST(Cooldown, ZeroTimeFinishesOnTheFirstElapseOfAnyLength) {
    Cooldown cooldown(0);
    int raised = 0;
    cooldown.OnFinish += [&] { ++raised; };
    EXPECT_FALSE(cooldown.IsFinished());
    EXPECT_EQ(cooldown.ElapsedTime(), 0);
    cooldown.Elapse(0);
    EXPECT_TRUE(cooldown.IsFinished());
    EXPECT_EQ(raised, 1);
}

TEST(Cooldown, FinishIsOnceAndResetKeepsTheRequiredTime) {
    Cooldown cooldown(2);
    int raised = 0;
    cooldown.OnFinish += [&] { ++raised; };
    cooldown.Elapse(0.5f);
    EXPECT_EQ(cooldown.Progress(), 0.25f);
    // Finishing early moves the elapsed time up to the required 2, and raises the event this one
    // time.
    cooldown.Finish();
    EXPECT_TRUE(cooldown.IsFinished());
    EXPECT_EQ(cooldown.ElapsedTime(), 2);
    cooldown.Finish();
    cooldown.Elapse(1);
    EXPECT_EQ(raised, 1) << "a finished timer raises nothing more";
    cooldown.Reset();
    EXPECT_FALSE(cooldown.IsFinished());
    EXPECT_EQ(cooldown.ElapsedTime(), 0);
    EXPECT_EQ(cooldown.RequiredTime(), 2);
}

TEST(Cooldown, LoweringTheRequiredTimeBelowTheElapsedTimeFinishesSilently) {
    Cooldown cooldown(5);
    int raised = 0;
    cooldown.OnFinish += [&] { ++raised; };
    cooldown.Elapse(3);
    cooldown.SetRequiredTime(4);
    EXPECT_FALSE(cooldown.IsFinished());
    // The elapsed 3 is cut to the new required time 2, and the timer is finished without raising
    // the event.
    cooldown.SetRequiredTime(2);
    EXPECT_TRUE(cooldown.IsFinished());
    EXPECT_EQ(cooldown.ElapsedTime(), 2);
    EXPECT_EQ(raised, 0);
    // A fresh timer whose delay is written as 0 is finished at once.
    Cooldown delay;
    delay.SetRequiredTime(0);
    EXPECT_TRUE(delay.IsFinished());
}

// Progress can't be elapsed over required here, since that would divide by zero; it is 1 even
// before the timer has finished.
TEST(Cooldown, ProgressOfATimerWithoutRequiredTimeIsOne) {
    Cooldown cooldown(0);
    EXPECT_EQ(cooldown.Progress(), 1);
    cooldown.Elapse(0.1f);
    EXPECT_EQ(cooldown.Progress(), 1);
}

TEST(RandomCooldown, DrawsANewRequiredTimeAtEveryReset) {
    ScriptedRandom random;
    ScopedBattleRandom use(random);
    // Used in order: 7.5 by the constructor, 5.25 by Reset, which makes the two draws counted at
    // the end.
    random.floats = {7.5f, 5.25f};
    RandomCooldown cooldown(Range(5, 10));
    EXPECT_EQ(cooldown.RequiredTime(), 7.5f);
    EXPECT_FALSE(cooldown.IsFinished());
    cooldown.Elapse(7.5f);
    EXPECT_TRUE(cooldown.IsFinished());
    cooldown.Reset();
    EXPECT_EQ(cooldown.RequiredTime(), 5.25f);
    EXPECT_FALSE(cooldown.IsFinished());
    EXPECT_EQ(random.floatDraws, 2);
}

TEST(RandomCooldown, ADrawAtOrBelowZeroIsFinishedAtOnceWithoutEvent) {
    ScriptedRandom random;
    ScopedBattleRandom use(random);
    random.floats = {0, 0};
    RandomCooldown cooldown(Range(0, 0));
    int raised = 0;
    // Attached after the constructor's draw, so the count of 0 speaks for the Reset.
    cooldown.OnFinish += [&] { ++raised; };
    EXPECT_TRUE(cooldown.IsFinished());
    cooldown.Reset();
    EXPECT_TRUE(cooldown.IsFinished());
    EXPECT_EQ(raised, 0);
}

TEST(RandomCooldown, DefaultSourceIsTheEnginesGenerator) {
    engine::Engine engine;
    engine.random().InitState(42);
    // A second generator with the same seed predicts the first draw without advancing the engine's
    // own.
    engine::Random copy(42);
    float expected = copy.Range(5.0f, 10.0f);
    RandomCooldown cooldown(Range(5, 10));
    EXPECT_EQ(cooldown.RequiredTime(), expected);
    EXPECT_TRUE(Range(5, 10).In(cooldown.RequiredTime()));
}

// Both bounds belong to the range.
TEST(Range, InClampDistanceAndText) {
    Range r(-1.5f, 2);
    EXPECT_TRUE(r.In(-1.5f));
    EXPECT_TRUE(r.In(2));
    EXPECT_FALSE(r.In(2.0001f));
    EXPECT_EQ(r.Clamp(-3), -1.5f);
    EXPECT_EQ(r.Clamp(5), 2);
    EXPECT_EQ(r.Clamp(0.25f), 0.25f);
    EXPECT_EQ(r.Distance(), 3.5f);
    // The upper bound is applied last: 2 is raised to 3, then lowered to 1.
    EXPECT_EQ(Range(3, 1).Clamp(2), 1) << "with min > max the result is max";
    EXPECT_EQ(Range(3, 1).Clamp(0), 1);
    EXPECT_EQ(r.ToString(), "min=-1.5 ~ max=2");
    // Large values are written with an exponent as E+20, and 0.1f without its float rounding
    // digits.
    EXPECT_EQ(Range(0.1f, 1e20f).ToString(), "min=0.1 ~ max=1E+20");
}

}  // namespace
}  // namespace game::testing
