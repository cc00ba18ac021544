/*
 * Runs dispatchers, bought orders and timed schedules in a live battle and checks in which step,
 * and how often, they make a unit. The fixture adds the soldier manager, then the schedule system,
 * then a step counter, so a scheduled dispatch sees the field as the manager left it in that step
 * and happens before the step is counted. Creation functions record their units, and the fixture's
 * own one also the step number. Random intervals come from a scripted source, which has to be
 * installed before a schedule with a random cooldown is built, because building it already draws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleHarness.h"
#include "battle/engine/Barrack.h"
#include "battle/engine/SoldierDispatchSchedule.h"
#include "battle/engine/SoldierDispatcher.h"
#include "engine/Log.h"

namespace game::testing {
namespace {

using Status = SoldierStatus;

// A battle with the soldier manager and the schedule system in the game's order, both bases on the
// lane, and creation functions that count the units they make.
struct Dispatching : BattleHarness {
    SoldierManager* manager = nullptr;
    SoldierDispatchScheduleSystem* schedules = nullptr;
    Soldier* enemyBase = nullptr;
    std::vector<Soldier*> made;
    int step = 0;
    // Step numbers counted from 1, one for each unit in made that came from EnemyDispatcher.
    std::vector<int> dispatchSteps;

    Dispatching() {
        manager = battle->AddModule<SoldierManager>();
        schedules = battle->AddModule<SoldierDispatchScheduleSystem>();
        auto* steps = battle->AddModule<StepCounter>();
        steps->onStep = [this] { ++step; };
        manager->RegisterForBase(MakeSoldier("FollowerBase", 0), true);
        enemyBase = MakeSoldier("EnemyBase", -20, false);
        enemyBase->SetMaxHP(1000);
        enemyBase->SetHP(1000);
        manager->RegisterForBase(enemyBase, false);
        // MakeSoldier gives a speed of 1, so the bases are stopped here to stay at 0 and -20.
        for (Soldier* base : {manager->FollowerSoldiersBase(), enemyBase}) base->SetMoveSpeedPerSeconds(0);
        battle->Begin();
    }

    // The creation function keeps a pointer to this fixture, so the dispatcher must not run after
    // the fixture is gone. Units start at -19, one unit in front of the enemy base.
    std::shared_ptr<SoldierDispatcher> EnemyDispatcher() {
        return std::make_shared<SoldierDispatcher>(manager, false, [this] {
            Soldier* s = MakeSoldier("Enemy" + std::to_string(made.size()), -19, false);
            made.push_back(s);
            dispatchSteps.push_back(step + 1);  // the schedule system runs inside the step being counted
            return s;
        });
    }
    // The default limit of 100 stays out of the way of tests about timing, and a repeat count of 0
    // means no end. The returned pointer shares ownership with the schedule system.
    std::shared_ptr<EnemySoldierDispatchSchedule> EnemySchedule(float delay, Range cooldown, int repeat,
                                                                int limit = 100) {
        auto schedule = std::make_shared<EnemySoldierDispatchSchedule>(EnemyDispatcher(), manager, limit);
        schedule->Delay().SetRequiredTime(delay);
        schedule->SetCooldown(std::make_unique<RandomCooldown>(cooldown));
        schedule->SetRepeatCount(repeat);
        schedule->SetTargetBase(enemyBase);
        schedules->AddSchedule(schedule);
        return schedule;
    }
};

TEST(SoldierDispatcher, RegistersTheUnitThatItsFunctionMakes) {
    Dispatching d;
    auto dispatcher = d.EnemyDispatcher();
    EXPECT_TRUE(dispatcher->Execute());
    ASSERT_EQ(d.made.size(), 1u);
    // The enemy base counts too: one base and one new unit.
    EXPECT_EQ(d.manager->EnemySoldiersCount(), 2);
    EXPECT_EQ(d.made[0]->Status(), Status::Moving);
    EXPECT_EQ(d.made[0]->transform()->parent(), d.battle->BattleField());
}

TEST(SoldierDispatcher, WithoutAFunctionLogsAndMakesNothing) {
    Dispatching d;
    // The log is static and outlives a single test, so older lines are cleared before it is
    // searched.
    engine::Log::Clear();
    SoldierDispatcher dispatcher(d.manager, true, nullptr);
    EXPECT_FALSE(dispatcher.Execute());
    EXPECT_TRUE(engine::Log::Contains("兵士作成の関数が登録されていません。"));
    EXPECT_EQ(d.manager->SoldiersCount(), 2);
}

TEST(SoldierDispatchOrder, ABoughtOrderDispatchesAtOnceAndTheUnitMovesNextStep) {
    Dispatching d;
    auto* barrack = d.battle->AddModule<Barrack>();
    barrack->SetMaxMoney(500);
    barrack->IncreaseMoney(100);
    auto follower = std::make_shared<SoldierDispatcher>(d.manager, true, [&] {
        Soldier* s = MakeSoldier("Follower", -1);
        d.made.push_back(s);
        return s;
    });
    // The price of 40 out of the 100 in the barrack leaves the 60 checked below.
    auto order = std::make_shared<SoldierDispatchOrder>(40, 2, true, follower);
    barrack->AddOrder(order);
    // Another dispatcher written later does not change what the order runs.
    order->SetDispatcher(std::make_shared<SoldierDispatcher>(d.manager, true, nullptr));
    ASSERT_TRUE(barrack->CanExecuteOrder(order.get()));
    barrack->ExecuteOrder(order.get());
    ASSERT_EQ(d.made.size(), 1u);
    EXPECT_EQ(d.manager->FollowerSoldiersCount(), 2);
    EXPECT_EQ(barrack->Money(), 60);
    EXPECT_EQ(d.made[0]->CachedPosition().x, -1);
    d.Frame();
    // The comparison is exact, so the expected value is written as a single-precision product of
    // speed, step length and direction, about -1.0333.
    EXPECT_EQ(d.made[0]->CachedPosition().x, -1.0f + 1.0f * kStep * 1.0f * -1.0f);
    EXPECT_EQ(barrack->GetOrders<SoldierDispatchOrder>().size(), 1u);
}

TEST(SoldierDispatchSchedule, DelayedScheduleDispatchesInTheStepTheDelayEndsAndFinishes) {
    Dispatching d;
    ScriptedRandom random;
    ScopedBattleRandom use(random);
    random.floats = {5};
    // Building the cooldown takes the one scripted draw, so a second draw would fail the test. The
    // 3 s delay fills 90 steps, which puts the dispatch in step 91; 95 frames leave four more
    // steps in which a wrong repeat would show.
    auto schedule = d.EnemySchedule(3, Range(5, 10), 1);
    d.Frames(95);
    EXPECT_EQ(d.dispatchSteps, std::vector<int>{91});
    EXPECT_TRUE(schedule->HasFinished());
    EXPECT_EQ(schedule->ExecutedCount(), 1);
    EXPECT_EQ(random.floatDraws, 1) << "no new interval after the last dispatch";
}

TEST(SoldierDispatchSchedule, RandomCooldownPacesTheRepeats) {
    Dispatching d;
    ScriptedRandom random;
    ScopedBattleRandom use(random);
    // The first interval is drawn when the cooldown is made, then one after each dispatch but the last.
    random.floats = {0.5f, 1.0f, 0.25f};
    // The 0.5 drawn at construction does not hold back the first dispatch; only the delay does.
    // The 1.0 then spans 30 steps, and the 0.25 spans 7.5, rounded up to 8, which gives steps 1,
    // 31 and 39.
    auto schedule = d.EnemySchedule(0, Range(0.2f, 1), 3);
    d.Frames(120);
    ASSERT_EQ(d.dispatchSteps.size(), 3u);
    EXPECT_EQ(d.dispatchSteps[0], 1) << "a delay of 0 dispatches in the first step";
    EXPECT_EQ(d.dispatchSteps[1], 1 + 30) << "a 1 s interval";
    EXPECT_EQ(d.dispatchSteps[2], 31 + 8) << "a 0.25 s interval";
    EXPECT_EQ(random.floatDraws, 3);
    EXPECT_TRUE(schedule->HasFinished());
}

TEST(SoldierDispatchSchedule, RepeatCountZeroDispatchesForever) {
    Dispatching d;
    ScriptedRandom random;
    ScopedBattleRandom use(random);
    // An interval of 0.5 s is 15 steps, so 150 steps hold about ten dispatches. Twenty draws are
    // more than they use, and the check asks for nine to leave room for rounding.
    random.floats = std::deque<float>(20, 0.5f);
    auto schedule = d.EnemySchedule(0, Range(0.5f, 0.5f), 0);
    d.Frames(150);
    EXPECT_GE(d.made.size(), 9u);
    EXPECT_FALSE(schedule->HasFinished());
}

TEST(EnemySoldierDispatchSchedule, WaitsForTheBaseHPConditionNotAFullCooldown) {
    Dispatching d;
    ScriptedRandom random;
    ScopedBattleRandom use(random);
    random.floats = {10, 10};
    // The delay ends in step 31, but the base stands at 100 %, so the schedule stays due. Step 61
    // sees 51 % and step 62 sees 50 %. Had a blocked attempt started the 10 s cooldown, the next
    // try would come 300 steps later.
    auto schedule = d.EnemySchedule(1, Range(10, 10), 2);
    schedule->SetBaseHPPercent(50);
    d.Frames(60);
    EXPECT_TRUE(d.made.empty()) << "1000 of 1000 blocks";
    d.enemyBase->SetHP(510);
    d.Frame();
    EXPECT_TRUE(d.made.empty()) << "51 % is above 50";
    d.enemyBase->SetHP(505);
    d.Frame();
    EXPECT_EQ(d.dispatchSteps, std::vector<int>{62}) << "50.5 % counts as 50";
}

TEST(EnemySoldierDispatchSchedule, BaseHPConditionTable) {
    struct Case {
        // A dispatch is allowed when hp * 100 / maxHP, cut to a whole number, is at most percent:
        // 505 of 1000 gives 50 and passes at 50, 510 gives 51 and does not. A base with a maximum
        // of 0 has no percentage and does not block.
        int hp, maxHP, percent;
        bool dispatches;
    };
    // The percentage is taken in whole numbers: 530 of 1000 is 53, where single precision would
    // read 0.53 x 100 as 52.999996 and let a 52 % enemy come early (likewise 590 of 1000 at 58).
    for (Case c : {Case{530, 1000, 52, false}, Case{530, 1000, 53, true}, Case{590, 1000, 58, false},
                   Case{59, 100, 59, true}, Case{1000, 1000, 50, false}, Case{505, 1000, 50, true}, Case{500, 1000, 50, true},
                   Case{510, 1000, 50, false}, Case{1, 3, 33, true}, Case{2, 3, 66, true}, Case{1000, 1000, 100, true},
                   Case{1000, 1000, 150, true}, Case{0, 1000, 0, true}, Case{0, 0, 10, true}}) {
        Dispatching d;
        // The limit of 10 is far above the one enemy on the field, the base, so the HP condition
        // alone decides the answer.
        auto schedule = std::make_shared<EnemySoldierDispatchSchedule>(d.EnemyDispatcher(), d.manager, 10);
        d.enemyBase->SetMaxHP(c.maxHP);
        d.enemyBase->SetHP(c.hp);
        schedule->SetTargetBase(d.enemyBase);
        schedule->SetBaseHPPercent(c.percent);
        EXPECT_EQ(schedule->ShouldDispatch(), c.dispatches) << c.hp << "/" << c.maxHP << " at " << c.percent;
    }
    Dispatching d;
    // With no target base the percentage has nothing to apply to, so it does not block.
    EnemySoldierDispatchSchedule withoutBase(d.EnemyDispatcher(), d.manager, 10);
    withoutBase.SetBaseHPPercent(10);
    EXPECT_TRUE(withoutBase.ShouldDispatch());
}

TEST(EnemySoldierDispatchSchedule, TheUnitLimitBlocksUntilAnEnemyLeavesInTheSameStep) {
    Dispatching d;
    ScriptedRandom random;
    ScopedBattleRandom use(random);
    // Intervals of 0 keep both schedules due in each step, so only the unit limit holds them back.
    random.floats = std::deque<float>(10, 0);
    // Limit 2: the base and one enemy.
    auto first = d.EnemySchedule(0, Range(0, 0), 0, 2);
    auto second = d.EnemySchedule(0, Range(0, 0), 0, 2);
    d.Frames(5);
    ASSERT_EQ(d.made.size(), 1u);
    EXPECT_EQ(d.manager->EnemySoldiersCount(), 2);

    // The enemy dies during the soldier manager's part of a step and leaves the field.
    Soldier* enemy = d.made[0];
    // The death handler frees the place while the manager is still resolving hits, before the
    // schedule system gets its turn in that step.
    enemy->OnStatusChanged += [&](Soldier* s, Status, Status to) {
        if (to == Status::Dead) d.manager->Deregister(s, nullptr);
    };
    AttackData kill;
    kill.rangePositionX = Range(-30, 0);
    kill.power = 1000;
    kill.maxHitCount = 1;
    kill.targetAttributeFlags = 0;
    // The flag goes to this enemy only, and the hit below asks for it, so the hit is aimed at the
    // unit and not at the base.
    enemy->SetAttributeFlags(4);
    kill.targetAttributeFlags = 4;
    d.manager->AddAttackData(kill, true);
    int stepBefore = d.step;
    d.Frame();
    EXPECT_EQ(enemy->Status(), Status::Dead);
    ASSERT_EQ(d.made.size(), 2u);
    EXPECT_EQ(d.dispatchSteps.back(), stepBefore + 1) << "the freed place is taken in the same step";
    EXPECT_EQ(d.manager->EnemySoldiersCount(), 2) << "the first schedule took it; the second waits again";
    // The schedules are asked in the order they were added, so the first one gets the freed place
    // and the count is back at 2 when the second is asked.
    EXPECT_EQ(first->ExecutedCount(), 2);
    EXPECT_EQ(second->ExecutedCount(), 0);
}

TEST(SoldierDispatchSchedule, ADispatchThatMakesNoUnitIsNotCounted) {
    Dispatching d;
    engine::Log::Clear();
    auto schedule = std::make_shared<SoldierDispatchSchedule>(std::make_shared<SoldierDispatcher>(d.manager, false, nullptr));
    // A failed attempt must still restart this cooldown. Attempts then fall in steps 1 and 31, and
    // the next one, in step 61, lies beyond the 45 frames.
    schedule->Cooldown().SetRequiredTime(1);
    schedule->SetRepeatCount(2);
    d.schedules->AddSchedule(schedule);
    d.Frames(45);
    EXPECT_EQ(schedule->ExecutedCount(), 0);
    EXPECT_FALSE(schedule->HasFinished());
    EXPECT_TRUE(schedule->HasBegun());
    int errors = 0;
    for (auto& line : engine::Log::Lines())
        if (line.text == "兵士作成の関数が登録されていません。") ++errors;
    EXPECT_EQ(errors, 2) << "one attempt at the start and one a cooldown later, not one per step";
}

TEST(SoldierDispatchSchedule, ClearingTheSchedulesDuringADispatchIsSafe) {
    Dispatching d;
    auto schedule = std::make_shared<SoldierDispatchSchedule>(std::make_shared<SoldierDispatcher>(
        d.manager, false, [&]() -> Soldier* {
            // Empties the list while the system is still walking it and while this schedule's own
            // dispatch is running.
            d.schedules->ClearSchedules();
            return MakeSoldier("E", -19, false);
        }));
    d.schedules->AddSchedule(schedule);
    d.schedules->AddSchedule(std::make_shared<SoldierDispatchSchedule>(d.EnemyDispatcher()));
    // Drops the test's own reference, so that the clear above also removes the schedule system's
    // hold on the schedule that is executing.
    schedule.reset();
    d.Frame();
    EXPECT_TRUE(d.schedules->Schedules().empty());
    // The base and E. The second schedule was cleared before its turn; had it still run, the count
    // would be 3.
    EXPECT_EQ(d.manager->EnemySoldiersCount(), 2);
}

}  // namespace
}  // namespace game::testing
