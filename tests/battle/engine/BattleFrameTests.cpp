/*
 * Checks how a battle turns frame time into steps of fixed length. Frame time is multiplied by the
 * time keeper's scale and stocked; each full interval in the stock runs the enabled modules once,
 * and the remainder waits for later frames. Nothing is stocked before Begin, and Prepare starts
 * over with a new field, clock and module list. The harness's frames drive this path and
 * StepCounter modules record what reached them, while other tests cover the scales pushed to
 * timelines and the step on which a Cooldown finishes.
 */
#include <gtest/gtest.h>

#include "BattleHarness.h"
#include "battle/engine/Cooldown.h"
#include "battle/engine/Timeline.h"

namespace game::testing {
namespace {

// A timeline that records every scale pushed to it.
class RecordingTimeline : public Timeline {
    ENGINE_COMPONENT(RecordingTimeline)
    void ApplyScale(float scale) override { pushed.push_back(scale); }
    std::vector<float> pushed;
};

// A module that appends another module during its first step.
class AppendingModule : public StepCounter {};
// AddModule hands back the existing module when asked for a type it already holds, so the module
// appended during a step needs a type of its own.
class LateModule : public StepCounter {};

struct StepCountCase {
    float scale;
    int expectedSteps;
};

class FixedStepCount : public ::testing::TestWithParam<StepCountCase> {};

// A frame equals one step here, so 300 frames at scale 2 stock 600 intervals and at scale 0 none.
// The scale changes how many steps run, not their length.
TEST_P(FixedStepCount, ThreeHundredFramesOfOneStepRunStepsByTheScale) {
    BattleHarness h;
    auto* counter = h.battle->AddModule<StepCounter>();
    h.battle->Begin();
    h.battle->TimeKeeper()->SetScale(GetParam().scale);
    h.Frames(300);
    EXPECT_EQ(counter->steps, GetParam().expectedSteps);
    if (counter->steps > 0) {
        // Every step has the same length, whatever the scale.
        EXPECT_EQ(counter->lastDelta, kStep);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedStepCount,
                         ::testing::Values(StepCountCase{1, 300}, StepCountCase{2, 600}, StepCountCase{0, 0}));

TEST(BattleFrame, NothingHappensBeforeBegin) {
    BattleHarness h;
    auto* counter = h.battle->AddModule<StepCounter>();
    h.Frames(10);
    EXPECT_EQ(counter->steps, 0);
    EXPECT_EQ(h.battle->TimeKeeper()->Time(), 0);
    EXPECT_EQ(h.battle->TimeKeeper()->ScaledTime(), 0);
    // Time before Begin is not stocked, so the start of a battle does not release a burst of
    // steps.
    EXPECT_EQ(h.battle->StockedUpdateTime(), 0);
}

TEST(BattleFrame, ShortFramesCarryTheirTimeIntoLaterFrames) {
    BattleHarness h;
    auto* counter = h.battle->AddModule<StepCounter>();
    h.battle->Begin();
    h.Frame(0.02f);
    EXPECT_EQ(counter->steps, 0);
    EXPECT_EQ(h.battle->StockedUpdateTime(), 0.02f);
    h.Frame(0.02f);
    EXPECT_EQ(counter->steps, 1);
    EXPECT_EQ(h.battle->StockedUpdateTime(), 0.04f - kStep);
    // A long frame runs every step it holds, with no cap.
    h.Frame(1.0f);
    // About 0.0067 s was left over before this frame, so 1.0067 s are in stock and hold 30 steps.
    EXPECT_EQ(counter->steps, 1 + 30);
}

TEST(BattleFrame, PauseHoldsTheClockAndTheRemainder) {
    BattleHarness h;
    auto* counter = h.battle->AddModule<StepCounter>();
    h.battle->Begin();
    h.Frame(0.05f);
    ASSERT_EQ(counter->steps, 1);
    float stocked = h.battle->StockedUpdateTime();
    float time = h.battle->TimeKeeper()->Time();
    float scaledTime = h.battle->TimeKeeper()->ScaledTime();

    h.battle->TimeKeeper()->SetScale(0);
    h.Frames(5, 0.05f);
    EXPECT_EQ(counter->steps, 1);
    EXPECT_EQ(h.battle->StockedUpdateTime(), stocked);
    EXPECT_EQ(h.battle->TimeKeeper()->Time(), time);
    EXPECT_EQ(h.battle->TimeKeeper()->ScaledTime(), scaledTime);
    EXPECT_EQ(h.battle->TimeKeeper()->DeltaTime(), 0);

    // Back at 1 the remainder counts again: 0.0166... + 0.02 makes one more step.
    h.battle->TimeKeeper()->SetScale(1);
    h.Frame(0.02f);
    EXPECT_EQ(counter->steps, 2);
}

TEST(BattleFrame, ScaledTimeFollowsTheSpeedUp) {
    BattleHarness h;
    h.battle->Begin();
    h.battle->TimeKeeper()->SetScale(2);
    h.Frames(3, 0.25f);
    EXPECT_EQ(h.battle->TimeKeeper()->Time(), 0.75f);
    EXPECT_EQ(h.battle->TimeKeeper()->ScaledTime(), 1.5f);
    EXPECT_EQ(h.battle->TimeKeeper()->ScaledDeltaTime(), 0.5f);
}

TEST(BattleFrame, ScaleChangeReachesTimelinesAtTheNextUpdateOnly) {
    BattleHarness h;
    engine::GameObject* effect = engine::GameObject::Create("Effect");
    auto* timeline = effect->AddComponent<RecordingTimeline>();
    h.battle->TimeKeeper()->AddTimeline(timeline);
    // Joining pushes the current scale at once, so a new timeline does not wait for a change.
    ASSERT_EQ(timeline->pushed, std::vector<float>{1});
    h.battle->Begin();

    h.battle->TimeKeeper()->SetScale(2);
    EXPECT_EQ(timeline->pushed.size(), 1u) << "a write only stores the scale";
    EXPECT_EQ(h.battle->TimeKeeper()->AppliedScale(), 1);
    h.Frame();
    EXPECT_EQ(timeline->pushed, (std::vector<float>{1, 2}));
    EXPECT_EQ(h.battle->TimeKeeper()->AppliedScale(), 2);

    h.battle->TimeKeeper()->SetScale(2);
    h.Frame();
    EXPECT_EQ(timeline->pushed.size(), 2u) << "the same value pushes nothing";

    // The timeline's own factor multiplies the clock's scale.
    timeline->SetUniqueScale(0.5f);
    // The factor is pushed immediately, with no frame in between: 0.5 * 2 = 1.
    EXPECT_EQ(timeline->pushed.back(), 1.0f);
}

TEST(BattleFrame, ModulesAreAddedOnceAndEventsReachEveryModule) {
    BattleHarness h;
    auto* counter = h.battle->AddModule<StepCounter>();
    EXPECT_TRUE(counter->ModuleEnabled());
    EXPECT_EQ(counter->added, 1);
    counter->SetModuleEnabled(false);
    EXPECT_EQ(h.battle->AddModule<StepCounter>(), counter);
    EXPECT_EQ(counter->added, 1);
    EXPECT_FALSE(counter->ModuleEnabled()) << "a second AddModule leaves the switch alone";
    EXPECT_EQ(h.battle->GetModule<SoldierManager>(), nullptr);

    auto* manager = h.battle->AddModule<SoldierManager>();
    EXPECT_EQ(manager->GetBattle(), h.battle);
    EXPECT_EQ(h.battle->AllModules(), (std::vector<IBattleModule*>{counter, manager}));

    h.battle->Begin();
    EXPECT_EQ(counter->began, 1) << "disabled modules hear that the battle began";
    // Disabling stops only the steps; Begin above and End below still reach the module.
    h.Frame();
    EXPECT_EQ(counter->steps, 0);
    h.battle->End();
    EXPECT_EQ(counter->ended, 1);
}

TEST(BattleFrame, ModuleAppendedDuringAStepRunsInThatStep) {
    BattleHarness h;
    auto* first = h.battle->AddModule<AppendingModule>();
    LateModule* late = nullptr;
    first->onStep = [&] {
        // The null check keeps it to one appended module. The pass over the modules has to
        // tolerate the list growing under it and go on to the new entry.
        if (!late) late = h.battle->AddModule<LateModule>();
    };
    h.battle->Begin();
    h.Frame();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->steps, 1);
}

TEST(BattleFrame, PrepareStartsANewFieldClockAndModuleList) {
    BattleHarness h;
    engine::Transform* oldField = h.battle->BattleField();
    ASSERT_NE(oldField, nullptr);
    EXPECT_EQ(oldField->gameObject()->name, "BattleField");
    EXPECT_EQ(oldField->parent(), h.battle->transform());
    h.battle->AddModule<StepCounter>();
    h.battle->Begin();
    h.battle->TimeKeeper()->SetScale(2);
    h.Frames(3);

    // A Ref tests false once its object is destroyed, which the raw pointer could not show. The
    // check waits for an engine step, after which only the new field is left under the battle.
    engine::Ref<engine::Transform> old = oldField;
    h.battle->Prepare(35);
    EXPECT_FALSE(h.battle->HasBegun());
    EXPECT_EQ(h.battle->BattleFieldLength(), 35);
    EXPECT_EQ(h.battle->UpdateInterval(), kStep);
    EXPECT_TRUE(h.battle->AllModules().empty());
    EXPECT_EQ(h.battle->TimeKeeper()->Scale(), 1);
    EXPECT_EQ(h.battle->TimeKeeper()->Time(), 0);
    EXPECT_NE(h.battle->BattleField(), oldField);
    h.engine.Step(kStep);
    EXPECT_FALSE(old) << "the old field is destroyed";
    EXPECT_EQ(h.battle->transform()->childCount(), 1);
}

TEST(BattleFrame, TimersFinishAtTheSinglePrecisionStep) {
    struct Case {
        float seconds;
        int step;
    };
    // The step's rounding adds up: 90 steps of 1/30 s fall just short of 3 s and 750 short of 25
    // s, so one more is needed, while 30 steps do reach 1 s. The elapsed time ends at exactly the
    // required time, without the overshoot of the last step.
    for (Case c : {Case{3, 91}, Case{25, 751}, Case{1, 30}}) {
        Cooldown cooldown(c.seconds);
        int finishedAt = 0, raised = 0;
        cooldown.OnFinish += [&] { ++raised; };
        for (int step = 1; step <= c.step + 5 && finishedAt == 0; ++step) {
            cooldown.Elapse(kStep);
            if (cooldown.IsFinished()) finishedAt = step;
        }
        EXPECT_EQ(finishedAt, c.step) << c.seconds << " s";
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(cooldown.ElapsedTime(), c.seconds);
    }
}

}  // namespace
}  // namespace game::testing
