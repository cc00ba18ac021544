/*
 * Runs a battle between two armies of fifty fighters and requires that, once warm, a battle step
 * allocates nothing. The fighters are registered with the soldier manager, while a barrack and
 * held-back enemy schedules add their own work to the steps. After 300 warm-up frames the
 * allocation counter is read just before and just after UpdateBattle for 600 more frames. The
 * closing checks on status changes and knockbacks show that fighting took place, so an idle battle
 * cannot pass.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "AllocationCounter.h"
#include "BattleHarness.h"
#include "battle/engine/Barrack.h"
#include "battle/engine/SoldierDispatchSchedule.h"
#include "battle/engine/SoldierDispatcher.h"


namespace game::testing {
namespace {

using Status = SoldierStatus;

// A fighter that ends its attack on its own, as the game's attack animation would.
class Fighter : public Soldier {
    ENGINE_COMPONENT(Fighter)
    const std::vector<AttackData>& UpdateSoldier(float deltaTime) override {
        // Ending the attack before the base update lets that same update run with the attack
        // already over. At 0.4 s both hits scheduled below, at 0.1 s and 0.2 s, are past.
        if (Status() == SoldierStatus::Attacking && StatusTime() >= 0.4f) FinishAttacking();
        return Soldier::UpdateSoldier(deltaTime);
    }
};

TEST(BattleAllocations, StepsOfAFullBattleAllocateNothingAfterWarmUp) {
    BattleHarness h(30);
    auto* manager = h.battle->AddModule<SoldierManager>();
    manager->SetSoldierListCapacity(200);
    auto* schedules = h.battle->AddModule<SoldierDispatchScheduleSystem>();
    auto* barrack = h.battle->AddModule<Barrack>();
    barrack->SetMaxMoney(1000);
    barrack->SetIncreasingMoneyPerSeconds(10);
    barrack->AddOrder(std::make_shared<BarrackOrder>(10, 1, true, [](Barrack&, BarrackOrder&) {}));

    auto knockback = std::make_shared<AnimationCurveKnockback>();
    knockback->SetDuration(0.3f);
    knockback->SetDistance(1.5f);
    knockback->SetMaxHeight(0.5f);
    knockback->SetHeightCurve([](float t) { return 4 * t * (1 - t); });
    int statusChanges = 0;

    auto fighter = [&](int i, bool follower) {
        float x = follower ? -1.0f - 0.2f * static_cast<float>(i) : -29.0f + 0.2f * static_cast<float>(i);
        engine::GameObject* object = engine::GameObject::Create(follower ? "Follower" : "Enemy");
        object->transform()->localPosition = engine::Vector3(x, 0, 0);
        auto* s = object->AddComponent<Fighter>();
        s->SetMaxHP(1000000);
        s->SetHP(1000000);
        std::vector<int> thresholds;
        // 999 thresholds, highest first and 1000 HP apart, so that knockbacks can keep occurring
        // long after the warm-up.
        for (int hp = 999000; hp > 0; hp -= 1000) thresholds.push_back(hp);
        s->SetKnockbackHPList(thresholds);
        // The shared curve was built beforehand, so this returns a copy of a shared_ptr, which
        // needs no heap memory.
        s->SetKnockbackFunc([knockback](Soldier*, const AttackData&) { return knockback; });
        s->SetMoveSpeedPerSeconds(2);
        s->SetGotoLeft(follower);
        s->SetDetectableRange(Range(0, 1));
        s->SetAttackRange(Range(0, 1));
        s->SetAttributeFlags(follower ? 2 : 4);
        s->SetAttackTargetAttributeFlags(follower ? 4 : 2);
        s->Cooldown().SetRequiredTime(0.5f);
        s->SetAttackSchedules({{0.1f, Range(0, 1), 400, i % 3 == 0 ? -1 : 1, 0},
                               {0.2f, Range(0, 1.5f), 700, 2, 0}});
        s->OnStatusChanged += [&statusChanges](Soldier*, Status, Status) { ++statusChanges; };
        manager->Register(s, follower);
        return s;
    };
    for (int i = 0; i < 50; ++i) {
        fighter(i, true);
        fighter(i, false);
    }
    // Enemy schedules held back by the unit limit still run their timers and tests every step.
    for (int i = 0; i < 5; ++i) {
        // The limit of 50 equals the number of enemies registered above, which is what holds these
        // schedules back.
        auto schedule = std::make_shared<EnemySoldierDispatchSchedule>(
            std::make_shared<SoldierDispatcher>(manager, false, [] { return nullptr; }), manager, 50);
        schedule->SetRepeatCount(0);
        schedules->AddSchedule(schedule);
    }
    h.battle->Begin();

    h.Frames(300);
    for (int i = 0; i < 600; ++i) {
        h.engine.Step(kStep);
        // Read after the engine step, so only allocations made inside UpdateBattle count.
        const long long before = allocation_counter::Count();
        h.battle->UpdateBattle();
        ASSERT_EQ(allocation_counter::Count() - before, 0) << "frame " << i;
    }
    EXPECT_GT(statusChanges, 1000) << "the armies really fought";
    int knockedBack = 0;
    for (Soldier* s : manager->FollowerSoldierList())
        if (s->KnockbackIndex() > 0) ++knockedBack;
    EXPECT_GT(knockedBack, 10);
}

}  // namespace
}  // namespace game::testing
