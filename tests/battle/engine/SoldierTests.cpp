/*
 * Drives a Soldier through its public calls in fixed steps of kStep and checks where it stands,
 * which events it raises and which status it ends in. The tests build a LoneSoldier, set its
 * stats, call Prepare and then act on it with UpdateSoldier, Damage or a direct status change.
 * Prepare comes before the action because it resets the status and the cooldown. Time passes only
 * inside UpdateSoldier, so a knockback or a schedule moves on by as many steps as the test asks
 * for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BattleHarness.h"
#include "battle/engine/SoldierKnockback.h"

namespace game::testing {
namespace {

using Status = SoldierStatus;

struct StatusChange {
    Status from, to;
    bool operator==(const StatusChange&) const = default;
};

// A lone unit, prepared as the manager would, with its status changes and hits recorded.
struct LoneSoldier {
    // Members are built in order of declaration, so the engine exists before MakeSoldier creates
    // the unit. Keep it first.
    engine::Engine engine;
    Soldier* soldier = MakeSoldier("Unit", 0);
    std::vector<StatusChange> changes;
    std::vector<int> attacks;
    int damages = 0;

    // The handlers capture this, so a LoneSoldier has to stay where it was built. The tests hold
    // it as a local and reach it by name.
    LoneSoldier() {
        soldier->OnStatusChanged += [this](Soldier*, Status from, Status to) { changes.push_back({from, to}); };
        soldier->OnAttack += [this](Soldier*, int index) { attacks.push_back(index); };
        soldier->OnDamage += [this](Soldier*, const AttackData&) { ++damages; };
    }
    // Prepare itself raises Staying to Moving. Clearing the record afterwards leaves the tests
    // only the changes they cause themselves. The attack and damage records are not cleared.
    void Prepare(Range movable = Range(-1000, 1000)) {
        soldier->Prepare(true, movable);
        changes.clear();
    }
};

// Builds a knockback whose height curve is 0 at both ends and 1 in the middle (4 * 0.5 * 0.5), so
// maxHeight is the height actually reached at half time. A maxHeight of 0 gives a flat slide.
std::shared_ptr<AnimationCurveKnockback> Arc(float duration, float distance, float maxHeight) {
    auto k = std::make_shared<AnimationCurveKnockback>();
    k->SetDuration(duration);
    k->SetDistance(distance);
    k->SetMaxHeight(maxHeight);
    k->SetHeightCurve([](float t) { return 4 * t * (1 - t); });
    return k;
}

// Range, owner and flags keep their defaults, because these hits go straight to Damage and only
// the power matters there.
AttackData Hit(int power) {
    AttackData a;
    a.power = power;
    a.maxHitCount = 1;
    return a;
}

TEST(Soldier, PrepareStartsEveryLifeWalking) {
    LoneSoldier u;
    u.soldier->Cooldown().SetRequiredTime(2);
    u.soldier->SetCooldownTimeScale(0.5f);
    int dispatched = 0;
    u.soldier->OnDispatch += [&](Soldier*) { ++dispatched; };
    // IDs come from a counter shared by all soldiers. Setting it here keeps the expected 7 and 8
    // independent of the tests that ran before.
    Soldier::SetNextSoldierID(7);
    u.soldier->Prepare(true, Range(-10, 10));
    EXPECT_EQ(u.soldier->ID(), 7);
    EXPECT_EQ(Soldier::NextSoldierID(), 8);
    EXPECT_EQ(u.changes, (std::vector<StatusChange>{{Status::Staying, Status::Moving}}));
    EXPECT_TRUE(u.soldier->Cooldown().IsFinished()) << "a new unit may attack at once";
    EXPECT_EQ(u.soldier->CooldownTimeScale(), 1);
    ASSERT_NE(u.soldier->KnockbackPlayer(), nullptr);
    EXPECT_FALSE(u.soldier->KnockbackPlayer()->GotoLeft()) << "a left-walking unit is thrown to the right";
    EXPECT_EQ(dispatched, 1);

    // The next life of the pooled body reuses the knockback player and starts walking again.
    u.soldier->ChangeStatus(Status::Dead);
    // Turning the unit round between two lives shows that Prepare sets the throwing direction
    // again on the reused player, always opposite to the walk.
    u.soldier->SetGotoLeft(false);
    u.changes.clear();
    u.soldier->Prepare(false, Range(-10, 10));
    // The way from Dead back to Staying raises no event inside Prepare; listeners hear only the
    // start of the walk.
    EXPECT_EQ(u.changes, (std::vector<StatusChange>{{Status::Staying, Status::Moving}}));
    EXPECT_EQ(u.soldier->gameObject()->GetComponents<SoldierKnockbackPlayer>().size(), 1u);
    EXPECT_TRUE(u.soldier->KnockbackPlayer()->GotoLeft());
}

TEST(Soldier, WalksInSinglePrecisionAndStopsAtTheEndOfItsRange) {
    LoneSoldier u;
    u.soldier->SetMoveSpeedPerSeconds(1.5f);
    u.soldier->SetCollisionOffsetX(-0.25f);
    u.soldier->SetAttackRange(Range(0, 2));
    u.Prepare(Range(-1, 1000));
    // ASSERT_EQ compares floats exactly, so the expected value repeats the sum with the same
    // operations in the same order. Regrouping the terms, even in a mathematically equal way,
    // could change the last bit and fail the test.
    float x = 0;
    for (int step = 0; step < 14; ++step) {
        u.soldier->UpdateSoldier(kStep);
        // The collision point is clamped, and the unit placed back from it: x + offset - offset.
        float collision = std::max((x + 1.0f * kStep * 1.5f * -1.0f) + -0.25f, -1.0f);
        x = collision - -0.25f;
        ASSERT_EQ(u.soldier->CachedPosition().x, x) << "step " << step;
    }
    EXPECT_EQ(u.soldier->CollisionPositionX(), x + -0.25f);
    // The attack range 0 to 2 is measured from the collision point, not from the position, and
    // mirrored for a unit walking left: the far end 2 becomes the minimum, x - 0.25 - 2.
    EXPECT_EQ(u.soldier->AttackPositionXRange(), Range(x - 0.25f - 2, x - 0.25f));
    EXPECT_EQ(u.soldier->transform()->position().x, x);

    for (int step = 0; step < 40; ++step) u.soldier->UpdateSoldier(kStep);
    EXPECT_EQ(u.soldier->CollisionPositionX(), -1) << "the collision point stops at the range's end";
    // Being blocked at the end of the range is not a status of its own; the unit goes on Moving
    // without getting further.
    EXPECT_EQ(u.soldier->Status(), Status::Moving);
}

TEST(Soldier, MoveTimeScaleSlowsTheWalk) {
    LoneSoldier u;
    u.soldier->SetMoveSpeedPerSeconds(3);
    u.Prepare();
    u.soldier->SetMoveTimeScale(0.5f);
    u.soldier->UpdateSoldier(kStep);
    // Half a step at speed 3, to the left. The scale belongs to the walk and is multiplied with
    // the step time before the speed.
    EXPECT_EQ(u.soldier->CachedPosition().x, 0.5f * kStep * 3.0f * -1.0f);
}

// One row of the schedule test. Times are seconds since the unit entered Attacking, in list order,
// and firedAt has one entry for each of them.
struct ScheduleCase {
    const char* name;
    std::vector<float> times;
    int steps;
    // For each schedule: the step (1-based) in which it fired, 0 when it never did.
    std::vector<int> firedAt;
};

class AttackScheduleWindow : public ::testing::TestWithParam<ScheduleCase> {};

// A schedule fires when its time lies after the previous status time and not after the current
// one. The start is excluded, so 0 never fires; the end is included, so a time of exactly kStep
// fires in step 1 and not again in step 2.
TEST_P(AttackScheduleWindow, FiresSchedulesByThePreviousToNowWindow) {
    const ScheduleCase& c = GetParam();
    LoneSoldier u;
    std::vector<Soldier::AttackSchedule> schedules;
    for (float t : c.times) schedules.push_back({t, Range(0, 1), 10, 1, 0});
    u.soldier->SetAttackSchedules(schedules);
    u.Prepare();
    u.soldier->ChangeStatus(Status::Attacking);
    std::vector<int> firedAt(c.times.size(), 0);
    for (int step = 1; step <= c.steps; ++step) {
        size_t before = u.attacks.size();
        // UpdateSoldier returns the hits of this step only. OnAttack is raised once for each of
        // them in the same order, which is why hits[i - before] can be matched with attacks[i].
        const std::vector<AttackData>& hits = u.soldier->UpdateSoldier(kStep);
        EXPECT_EQ(hits.size(), u.attacks.size() - before);
        for (size_t i = before; i < u.attacks.size(); ++i) {
            int index = u.attacks[i];
            EXPECT_EQ(firedAt[static_cast<size_t>(index)], 0) << "fired twice";
            firedAt[static_cast<size_t>(index)] = step;
            EXPECT_EQ(hits[i - before].attackIndex, index);
        }
    }
    EXPECT_EQ(firedAt, c.firedAt);
    // Strictly rising indices also rule out that one schedule fires twice.
    for (size_t i = 1; i < u.attacks.size(); ++i) EXPECT_LT(u.attacks[i - 1], u.attacks[i]) << "in order";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttackScheduleWindow,
    ::testing::Values(
        ScheduleCase{"HitAtOnce", {0.001f}, 3, {1}},
        ScheduleCase{"ZeroNeverFiresAndBlocksTheRest", {0.0f, 0.05f}, 5, {0, 0}},
        ScheduleCase{"EndingExactlyOnTheTimeFiresOnce", {kStep, kStep + kStep}, 4, {1, 2}},
        ScheduleCase{"TwoDueInOneStepFireTogether", {0.04f, 0.05f, 0.2f}, 7, {2, 2, 6}},
        ScheduleCase{"EqualTimesFireTogether", {0.05f, 0.05f}, 3, {2, 2}},
        ScheduleCase{"ATimeBeforeItsPredecessorsWindowBlocksTheRest", {0.09f, 0.05f, 0.2f}, 8, {3, 0, 0}}),
    [](const ::testing::TestParamInfo<ScheduleCase>& info) { return std::string(info.param.name); });

// Step 1 fires the schedule at 0.001 and leaves the cooldown finished. Step 2 fires the one at
// 0.05, which is the last, and only that starts the cooldown.
TEST(Soldier, OnlyTheLastScheduleRestartsTheCooldown) {
    LoneSoldier u;
    u.soldier->Cooldown().SetRequiredTime(1);
    u.soldier->SetAttackSchedules({{0.001f, Range(0, 1), 5, 1, 0}, {0.05f, Range(0, 1), 5, 1, 0}});
    u.Prepare();
    u.soldier->ChangeStatus(Status::Attacking);
    u.soldier->UpdateSoldier(kStep);
    EXPECT_TRUE(u.soldier->Cooldown().IsFinished());
    u.soldier->UpdateSoldier(kStep);
    EXPECT_FALSE(u.soldier->Cooldown().IsFinished());
    // Exactly 0: the step that fires the last schedule does not count towards the new cooldown.
    // The next step is the first to add kStep.
    EXPECT_EQ(u.soldier->Cooldown().ElapsedTime(), 0);
    // It waits in Attacking for the end of its animation while the cooldown runs.
    u.soldier->UpdateSoldier(kStep);
    EXPECT_EQ(u.soldier->Status(), Status::Attacking);
    EXPECT_EQ(u.soldier->Cooldown().ElapsedTime(), kStep);
}

TEST(Soldier, HitAreaIsMeasuredInTheWalkingDirection) {
    LoneSoldier u;
    u.soldier->SetCollisionOffsetX(0.5f);
    u.soldier->SetAttackTargetAttributeFlags(12);
    u.Prepare();
    u.soldier->SetPosition(3, 0);
    AttackData a = u.soldier->CreateAttackData(Range(1, 4), 30, 2, 6);
    // The collision point is 3 + 0.5 = 3.5. For a unit walking left the range 1 to 4 is taken away
    // from it, so the far end gives the minimum: -0.5 to 2.5.
    EXPECT_EQ(a.rangePositionX, Range(3.5f - 4, 3.5f - 1));
    EXPECT_EQ(a.power, 30);
    EXPECT_EQ(a.maxHitCount, 2);
    EXPECT_EQ(a.flags, 6);
    EXPECT_EQ(a.targetAttributeFlags, 12);
    EXPECT_EQ(a.owner.Get(), u.soldier);
    EXPECT_TRUE(a.HasFlag(2));
    // Flags 6 share one bit with 3 but lack the other, and HasFlag needs all the bits asked for.
    // Below, deleting 2 leaves 4 and adding 1 gives 5.
    EXPECT_FALSE(a.HasFlag(3));
    a.DeleteFlag(2);
    a.AddFlag(1);
    EXPECT_EQ(a.flags, 5);
    EXPECT_EQ(a.ToString(), "[AttackData] rangePositionX=min=-0.5 ~ max=2.5, power=30");
}

TEST(Soldier, KnockbackThresholdsAreConsumedOnePerKnockback) {
    LoneSoldier u;
    u.soldier->SetMaxHP(1000);
    u.soldier->SetHP(1000);
    // Thresholds run from high to low. KnockbackIndex counts those already consumed and so points
    // at the next one to be compared with the HP.
    u.soldier->SetKnockbackHPList(std::vector<int>{666, 333, 0});
    auto arc = Arc(0.1f, 1, 0);
    int asked = 0;
    u.soldier->SetKnockbackFunc([&](Soldier* s, const AttackData&) {
        EXPECT_EQ(s, u.soldier);
        ++asked;
        return arc;
    });
    u.Prepare();
    // Steps until the knockback is over. The limit of 10 lets a knockback that never ends fail the
    // next check instead of hanging the test.
    auto finishKnockback = [&] {
        for (int i = 0; i < 10 && u.soldier->Status() == Status::Knockbacking; ++i) u.soldier->UpdateSoldier(kStep);
    };

    u.soldier->Damage(Hit(300), true);  // 700: above 666
    EXPECT_EQ(u.soldier->Status(), Status::Moving);
    u.soldier->Damage(Hit(50), true);  // 650: passes 666
    EXPECT_EQ(u.soldier->Status(), Status::Knockbacking);
    EXPECT_TRUE(u.soldier->IsIgnoring());
    EXPECT_EQ(u.soldier->KnockbackIndex(), 1);
    u.soldier->Damage(Hit(400), true);  // 250 while knocked back: no second knockback, nothing consumed
    EXPECT_EQ(u.soldier->KnockbackIndex(), 1);
    finishKnockback();
    EXPECT_EQ(u.soldier->Status(), Status::Staying);
    EXPECT_FALSE(u.soldier->IsIgnoring());

    u.soldier->Damage(Hit(1), true);  // 249: passes 333 (already below it) and knocks back
    EXPECT_EQ(u.soldier->KnockbackIndex(), 2);
    EXPECT_EQ(u.soldier->Status(), Status::Knockbacking);
    finishKnockback();

    u.soldier->Damage(Hit(500), true);  // 0: the last threshold; Dead only when the knockback ends
    EXPECT_EQ(u.soldier->HP(), 0);
    EXPECT_EQ(u.soldier->KnockbackIndex(), 3);
    EXPECT_EQ(u.soldier->Status(), Status::Knockbacking);
    finishKnockback();
    EXPECT_EQ(u.soldier->Status(), Status::Dead);
    // Five hits, three questions: the hit to 700 passed no threshold, and the one to 250 came
    // during a knockback. Both still lowered the HP and raised OnDamage.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(u.damages, 5);
}

TEST(Soldier, OneHitAcrossTwoThresholdsGivesOneKnockback) {
    LoneSoldier u;
    u.soldier->SetMaxHP(1000);
    u.soldier->SetHP(1000);
    u.soldier->SetKnockbackHPList(std::vector<int>{666, 333, 0});
    int asked = 0;
    u.soldier->SetKnockbackFunc([&](Soldier*, const AttackData&) {
        ++asked;
        return Arc(0.1f, 1, 0);
    });
    u.Prepare();
    u.soldier->Damage(Hit(800), true);
    // The hit takes HP from 1000 to 200, below both 666 and 333. Both are consumed at once, but
    // the knockback function is asked a single time.
    EXPECT_EQ(u.soldier->KnockbackIndex(), 2);
    EXPECT_EQ(asked, 1);
}

TEST(Soldier, HitsThatDoNotKnockBack) {
    struct Case {
        const char* name;
        int power;
        bool knockbackAllowed;
        bool withList;
        bool withFunction;
        Status expected;
        int index;
    };
    // Index 0 in the first three rows shows that no threshold is looked at when the power is 0,
    // the caller forbids it or the list is missing. In the last row HP 0 passes 66, 33 and 0
    // before it turns out that no knockback can be had, so the index ends at 3.
    for (Case c : {Case{"power 0 never knocks back, even when it kills", 0, true, true, true, Status::Dead, 0},
                   Case{"the caller forbids it", 500, false, true, true, Status::Dead, 0},
                   Case{"no thresholds: dead at once", 500, true, false, true, Status::Dead, 0},
                   Case{"no knockback found: the threshold stays consumed", 500, true, true, false, Status::Dead, 3}}) {
        LoneSoldier u;
        u.soldier->SetMaxHP(100);
        // A hit of power 0 takes nothing away, so this row needs HP 0 beforehand. Prepare does not
        // refill it, and Damage then finds the unit without HP.
        u.soldier->SetHP(c.power == 0 ? 0 : 100);
        if (c.withList) u.soldier->SetKnockbackHPList(std::vector<int>{66, 33, 0});
        if (c.withFunction) u.soldier->SetKnockbackFunc([](Soldier*, const AttackData&) { return Arc(0.1f, 1, 0); });
        u.Prepare();
        u.soldier->Damage(Hit(c.power), c.knockbackAllowed);
        EXPECT_EQ(u.soldier->Status(), c.expected) << c.name;
        EXPECT_EQ(u.soldier->KnockbackIndex(), c.index) << c.name;
        EXPECT_FALSE(u.soldier->IsIgnoring()) << c.name;
    }
}

TEST(Soldier, KnockbackFollowsItsCurveAgainstTheWalkingDirection) {
    LoneSoldier u;
    u.soldier->SetKnockbackHPList(std::vector<int>{50});
    auto arc = Arc(0.2f, 3, 2);
    u.soldier->SetKnockbackFunc([&](Soldier*, const AttackData&) { return arc; });
    u.Prepare();
    u.soldier->SetPosition(-5, 0);
    u.soldier->Damage(Hit(60), true);
    ASSERT_EQ(u.soldier->Status(), Status::Knockbacking);

    float time = 0, highest = 0;
    int steps = 0;
    while (u.soldier->KnockbackPlayer()->IsPlaying()) {
        u.soldier->UpdateSoldier(kStep);
        ++steps;
        time += kStep;
        // The time is summed step by step and cut off at the duration, so the last update has
        // progress exactly 1 and puts the unit on its end point, -5 + 3 = -2, back on the ground.
        if (time >= 0.2f) time = 0.2f;
        float progress = time / 0.2f;
        engine::Vector3 p = u.soldier->CachedPosition();
        EXPECT_EQ(p.x, -5.0f + 1.0f * (3.0f * progress)) << "step " << steps;
        EXPECT_EQ(p.y, 0.0f + (4 * progress * (1 - progress)) * 2.0f) << "step " << steps;
        highest = std::max(highest, p.y);
        EXPECT_EQ(u.soldier->Status(), Status::Knockbacking);
    }
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(u.soldier->CachedPosition().x, -2) << "the last update is at progress 1";
    EXPECT_EQ(u.soldier->CachedPosition().y, 0);
    // The peak of 2 lies at progress 0.5, which the steps need not hit exactly, hence a lower
    // limit instead of an equality.
    EXPECT_GT(highest, 1.5f);
    u.soldier->UpdateSoldier(kStep);
    EXPECT_EQ(u.soldier->Status(), Status::Staying) << "the step after the movement finishes it";
    EXPECT_FALSE(u.soldier->IsIgnoring());
}

TEST(Soldier, KnockbackNearTheOwnBaseIsStoppedByTheMovableRange) {
    LoneSoldier u;
    u.soldier->SetKnockbackHPList(std::vector<int>{50});
    u.soldier->SetKnockbackFunc([](Soldier*, const AttackData&) { return Arc(0.1f, 5, 1); });
    u.Prepare(Range(-100, 0.5f));
    u.soldier->Damage(Hit(60), true);
    // Two steps bring the arc past its middle but not to its end. Unhindered, the unit would be
    // more than 3 to the right by now. The range holds the collision point at 0.5, while the
    // height is not limited by it.
    u.soldier->UpdateSoldier(kStep);
    u.soldier->UpdateSoldier(kStep);
    EXPECT_EQ(u.soldier->CollisionPositionX(), 0.5f);
    EXPECT_GT(u.soldier->CachedPosition().y, 0) << "the arc's height still applies";
}

TEST(Soldier, KnockbackWithoutDurationHoldsTheUnitForOneStep) {
    LoneSoldier u;
    u.soldier->SetKnockbackHPList(std::vector<int>{50});
    // The plain base knockback, without a duration set, moves nothing. It still takes two steps:
    // the first ends the playing, the second changes the status, as after any other knockback.
    auto hold = std::make_shared<SoldierKnockback>();
    u.soldier->SetKnockbackFunc([&](Soldier*, const AttackData&) { return hold; });
    u.Prepare();
    u.soldier->SetPosition(-2, 0);
    u.soldier->Damage(Hit(60), true);
    u.soldier->UpdateSoldier(kStep);
    EXPECT_EQ(u.soldier->Status(), Status::Knockbacking);
    EXPECT_EQ(u.soldier->CachedPosition().x, -2);
    EXPECT_FALSE(u.soldier->KnockbackPlayer()->IsPlaying());
    u.soldier->UpdateSoldier(kStep);
    EXPECT_EQ(u.soldier->Status(), Status::Staying);
}

TEST(Soldier, ASecondKnockbackDoesNotRestartTheFirst) {
    LoneSoldier u;
    u.Prepare();
    u.soldier->PlayKnockback(Arc(0.2f, 1, 0));
    u.soldier->UpdateSoldier(kStep);
    float time = u.soldier->KnockbackPlayer()->Time();
    // While one knockback plays, a further one is dropped whole. The unchanged time and duration
    // show that it neither restarts nor replaces the first.
    u.soldier->PlayKnockback(Arc(5, 10, 0));
    EXPECT_EQ(u.soldier->KnockbackPlayer()->Time(), time);
    EXPECT_EQ(u.soldier->KnockbackPlayer()->Knockback()->Duration(), 0.2f);
    EXPECT_EQ(u.soldier->Status(), Status::Knockbacking);
}

TEST(Soldier, KillTakesTheWholeMaximum) {
    LoneSoldier u;
    u.soldier->SetMaxHP(80);
    u.soldier->SetHP(50);
    AttackData seen;
    u.soldier->OnDamage += [&](Soldier*, const AttackData& a) { seen = a; };
    u.Prepare();
    u.soldier->Kill(false);
    EXPECT_EQ(u.soldier->HP(), 0);
    // Kill deals a hit of the maximum, 80, not of the 50 left, and gives it no owner. HP stops at
    // 0 and does not become -30.
    EXPECT_EQ(seen.power, 80);
    EXPECT_EQ(seen.owner.Get(), nullptr);
    EXPECT_EQ(u.soldier->Status(), Status::Dead);

    LoneSoldier empty;
    empty.soldier->SetMaxHP(0);
    empty.soldier->SetHP(5);
    empty.soldier->SetKnockbackHPList(std::vector<int>{10, 0});
    empty.soldier->SetKnockbackFunc([](Soldier*, const AttackData&) { return Arc(0.1f, 1, 0); });
    empty.Prepare();
    // With a maximum of 0 the hit has power 0. HP 5 is already under the threshold 10, yet a
    // powerless hit asks for no knockback and takes no HP. OnDamage is raised all the same.
    empty.soldier->Kill(true);
    EXPECT_EQ(empty.soldier->HP(), 5);
    EXPECT_EQ(empty.damages, 1);
    EXPECT_EQ(empty.soldier->Status(), Status::Moving) << "no knockback, not dead while HP remains";
}

// The status machine, one row per transition: the unit is prepared (Moving), brought to the row's
// start, then the row's operation runs.
struct TransitionCase {
    const char* name;
    std::function<void(Soldier*)> arrange;
    std::function<void(Soldier*)> act;
    Status expected;
};

// Has to run after Prepare, which leaves the cooldown finished. Required time 5 is far longer than
// any row lasts, so it stays running.
void RunningCooldown(Soldier* s) {
    s->Cooldown().SetRequiredTime(5);
    s->Cooldown().Reset();
}
// For the unit of these tests, Hit(60) ends between the two thresholds and leaves HP, while
// Hit(100) ends at 0 and passes both.
void WithKnockback(Soldier* s) {
    s->SetKnockbackHPList(std::vector<int>{50, 0});
    s->SetKnockbackFunc([](Soldier*, const AttackData&) { return Arc(0.05f, 1, 0); });
}
// Ends with the movement over but the status still Knockbacking, so that the single step in the
// row's operation makes the change being tested.
void StepUntilStill(Soldier* s) {
    for (int i = 0; i < 10 && s->KnockbackPlayer()->IsPlaying(); ++i) s->UpdateSoldier(kStep);
}

TEST(Soldier, StatusTransitions) {
    auto none = [](Soldier*) {};
    auto toStaying = [](Soldier* s) { s->ChangeStatus(Status::Staying); };
    auto notice = [](int detected, int target) {
        // Captured by value, because the returned function runs long after the two parameters are
        // gone.
        return [=](Soldier* s) { s->NoticeAttackTargetExists(detected, target); };
    };
    // A rival in range is attacked only if its attributes match and the cooldown is done;
    // otherwise the unit stands still. With nobody around, the cooldown alone decides between
    // walking and staying, unless the unit may move during it.
    std::vector<TransitionCase> cases = {
        {"staying, nothing around, cooldown done: walks", toStaying, notice(0, 0), Status::Moving},
        {"staying, nothing around, cooldown running: stays",
         [](Soldier* s) { s->ChangeStatus(Status::Staying); RunningCooldown(s); }, notice(0, 0), Status::Staying},
        {"staying, cooldown running but movable on cooldown: walks",
         [](Soldier* s) { s->ChangeStatus(Status::Staying); RunningCooldown(s); s->SetMovableOnCooldown(true); },
         notice(0, 0), Status::Moving},
        {"moving, attackable rival in range: attacks", none, notice(4, 4), Status::Attacking},
        {"staying, attackable rival in range: attacks", toStaying, notice(4, 4), Status::Attacking},
        {"moving, rival in range it cannot attack: stops", none, notice(8, 8), Status::Staying},
        {"moving, attackable rival but cooldown running: stops", RunningCooldown, notice(4, 4), Status::Staying},
        {"moving, rival only detected: stops", none, notice(4, 0), Status::Staying},
        {"moving, cooldown running without movable on cooldown: stops", RunningCooldown, notice(0, 0),
         Status::Staying},
        {"attacking, animation ends: stays", [](Soldier* s) { s->ChangeStatus(Status::Attacking); },
         [](Soldier* s) { s->FinishAttacking(); }, Status::Staying},
        {"moving, FinishAttacking does nothing", none, [](Soldier* s) { s->FinishAttacking(); }, Status::Moving},
        {"moving, hit past a threshold: knocked back", WithKnockback, [](Soldier* s) { s->Damage(Hit(60), true); },
         Status::Knockbacking},
        {"knocked back, movement ended with HP left: stays",
         [](Soldier* s) { WithKnockback(s); s->Damage(Hit(60), true); StepUntilStill(s); },
         [](Soldier* s) { s->UpdateSoldier(kStep); }, Status::Staying},
        {"knocked back, movement ended with HP 0: dead",
         [](Soldier* s) { WithKnockback(s); s->Damage(Hit(100), true); StepUntilStill(s); },
         [](Soldier* s) { s->UpdateSoldier(kStep); }, Status::Dead},
        {"lethal hit without knockback: dead", none, [](Soldier* s) { s->Damage(Hit(100), true); }, Status::Dead},
        {"hide", none, [](Soldier* s) { s->Hide(); }, Status::Hiding},
        {"hidden, cancel hiding: walks", [](Soldier* s) { s->Hide(); }, [](Soldier* s) { s->CancelHiding(); },
         Status::Moving},
        {"staying, cancel hiding does nothing", toStaying, [](Soldier* s) { s->CancelHiding(); }, Status::Staying},
        {"dead, reset: stays", [](Soldier* s) { s->ChangeStatus(Status::Dead); },
         [](Soldier* s) { s->ResetStatus(); }, Status::Staying},
        {"knocked back, reset: stays", [](Soldier* s) { WithKnockback(s); s->Damage(Hit(60), true); },
         [](Soldier* s) { s->ResetStatus(); }, Status::Staying},
    };
    for (const TransitionCase& c : cases) {
        LoneSoldier u;
        // The notice values are attribute bits. 5 shares a bit with 4, so that rival can be
        // attacked; it shares none with 8, so that one only stops the unit.
        u.soldier->SetAttackTargetAttributeFlags(4 | 1);
        u.Prepare();
        c.arrange(u.soldier);
        c.act(u.soldier);
        EXPECT_EQ(u.soldier->Status(), c.expected) << c.name;
    }
}

TEST(Soldier, NoticeOfTheSameStatusRaisesNothingAndKeepsTheStatusTime) {
    LoneSoldier u;
    u.soldier->SetAttackSchedules({{0.05f, Range(0, 1), 1, 1, 0}});
    u.Prepare();
    u.soldier->UpdateSoldier(kStep);
    u.soldier->ChangeStatus(Status::Moving);
    EXPECT_TRUE(u.changes.empty());
    // If the change to the same status were carried out, the status time would be back at 0 here.
    EXPECT_EQ(u.soldier->StatusTime(), kStep);
}

TEST(Soldier, ResetOfAKnockedBackUnitWithoutHPPassesThroughDead) {
    LoneSoldier u;
    WithKnockback(u.soldier);
    u.Prepare();
    u.soldier->Damage(Hit(100), true);
    u.soldier->UpdateSoldier(kStep);
    u.changes.clear();
    u.soldier->ResetStatus();
    // The reset first closes the knockback the way its normal end would, so HP 0 leads to Dead,
    // and only then returns to Staying. Listeners therefore still hear of the death.
    EXPECT_EQ(u.changes, (std::vector<StatusChange>{{Status::Knockbacking, Status::Dead}, {Status::Dead, Status::Staying}}));
    EXPECT_FALSE(u.soldier->IsIgnoring());
}

TEST(Soldier, AKnockbackCutShortByResetDoesNotResumeWithTheNextHit) {
    LoneSoldier u;
    u.soldier->SetMaxHP(1000);
    u.soldier->SetHP(1000);
    u.soldier->SetKnockbackHPList(std::vector<int>{900, 500});
    // Lasts a full second, so the single step before the reset leaves it far from finished.
    u.soldier->SetKnockbackFunc([](Soldier*, const AttackData&) { return Arc(1, 4, 0); });
    u.Prepare();
    u.soldier->SetPosition(-10, 0);
    u.soldier->Damage(Hit(200), true);
    u.soldier->UpdateSoldier(kStep);
    // Moved back to its base while still flying.
    u.soldier->ResetStatus();
    u.soldier->SetPosition(0, 0);
    u.soldier->Damage(Hit(400), true);
    ASSERT_EQ(u.soldier->Status(), Status::Knockbacking);
    u.soldier->UpdateSoldier(kStep);
    // One step into the new arc: 0 + 4 * kStep. An old knockback carried on would count from -10
    // or have two steps on its clock.
    EXPECT_EQ(u.soldier->CachedPosition().x, 0.0f + 1.0f * (4.0f * (kStep / 1.0f)))
        << "the new knockback starts where the unit stands";
}

TEST(Soldier, HidingDeactivatesTheObject) {
    LoneSoldier u;
    u.Prepare();
    u.soldier->Hide();
    EXPECT_FALSE(u.soldier->gameObject()->activeSelf());
    size_t changes = u.changes.size();
    u.soldier->Hide();
    // Hiding a hidden unit is no change and raises no event.
    EXPECT_EQ(u.changes.size(), changes);
    u.soldier->CancelHiding();
    EXPECT_TRUE(u.soldier->gameObject()->activeSelf());
}

TEST(Soldier, DebugTextShowsHPCooldownAndStatus) {
    LoneSoldier u;
    u.soldier->SetMaxHP(120);
    u.soldier->SetHP(45);
    u.soldier->Cooldown().SetRequiredTime(3.5f);
    u.Prepare();
    // Prepare leaves the cooldown finished, so it is restarted here. The text shows the time left,
    // 3.5 - 1.25 = 2.25, with the whole part padded to two digits.
    u.soldier->Cooldown().Reset();
    u.soldier->Cooldown().Elapse(1.25f);
    EXPECT_EQ(u.soldier->DebugInformationString(), "HP=45/120\nCT=02.25\nSTATUS=Moving");
}

}  // namespace
}  // namespace game::testing
