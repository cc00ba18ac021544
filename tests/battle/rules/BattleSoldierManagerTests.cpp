/*
 * Plays short battles frame by frame in a BattleScene and checks how soldier bodies move between
 * the pool of unused ones and the field, and which events are raised on the way. The tests share a
 * pattern: settings are added first, Begin starts the battle, a Record is attached, and only then
 * are soldiers dispatched, hit or killed. Settings go in before Begin wherever the enemy schedules
 * depend on them, because Begin is followed at once by checks on those schedules. Kills show their
 * effect immediately, while queued attacks need one more frame to land. The later tests cover the
 * boss hold on the enemy base, the blow of an arriving enemy and the continue after a loss.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/engine/SoldierDispatchSchedule.h"
#include "battle/engine/SoldierDispatcher.h"
#include "battle/rules/AttributeData.h"
#include "battle/rules/BattleSceneFixture.h"

namespace game::testing {
namespace {

using T = AbilityType;

// Keeps the manager's events as text lines in the order they were raised, so a test can check both
// count and sequence. The handlers capture this, so a Record must stay at its address for as long
// as the manager can raise events, and must not be copied or moved after Attach. Events raised
// before Attach are not recorded.
struct Record {
    std::vector<std::string> lines;
    void Attach(BattleSoldierManager* m) {
        m->OnDispatchFollowerSoldier.Add([this](BattleSoldier* s, BattleFollowerSoldierSettings* f) {
            // Null settings are logged as -1 instead of being dereferenced, so a dispatch without
            // settings shows up as a failed comparison and not as a crash.
            lines.push_back("dispatch follower " + std::to_string(f ? f->settingsID : -1) + " #" + std::to_string(s->ID()));
        });
        m->OnDeathFollowerSoldier.Add([this](BattleSoldier* s, BattleFollowerSoldierSettings*) {
            lines.push_back("death follower #" + std::to_string(s->ID()));
        });
        m->OnDispatchEnemySoldier.Add([this](BattleSoldier* s, BattleEnemySoldierSettings* e) {
            lines.push_back("dispatch enemy " + std::to_string(e ? e->stageEnemyID : -1) + " #" + std::to_string(s->ID()));
        });
        m->OnDeathEnemySoldier.Add([this](BattleSoldier* s, BattleEnemySoldierSettings*) {
            lines.push_back("death enemy #" + std::to_string(s->ID()));
        });
        m->OnDispatchBoss.Add([this](BattleSoldier* s) { lines.push_back("boss #" + std::to_string(s->ID())); });
        m->OnDeathBoss.Add([this](BattleSoldier* s) { lines.push_back("boss died #" + std::to_string(s->ID())); });
        m->OnFinishBattle.Add([this](bool win) { lines.push_back(win ? "won" : "lost"); });
    }
    // rfind with position 0 matches only at the start of a line. The prefix decides how wide the
    // count is: "boss" also takes in "boss died #4", while "boss #" counts arrivals alone.
    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
};

TEST(BattleSoldierManager, PooledBodiesGoFromTheQueueToTheFieldAndBack) {
    // The second argument is the number of pooled bodies. Two are enough to tell a queue from a
    // stack: the body that returns must line up behind the one that never left.
    BattleScene scene(20, 2);
    auto settings = scene.AddFollower();
    scene.Begin();
    Record record;
    record.Attach(scene.soldiers);
    Barrack* barrack = scene.AddBarrack(200);
    auto order = scene.soldiers->CreateSoldierDispatchOrder(settings);
    barrack->AddOrder(order);
    // Must be an ASSERT, since front and back are undefined on an empty container. With exactly
    // two bodies they are also sure to be different ones.
    ASSERT_EQ(scene.soldiers->UnusedBattleSoldiers().size(), 2u);
    BattleSoldier* first = scene.soldiers->UnusedBattleSoldiers().front().Get();
    BattleSoldier* second = scene.soldiers->UnusedBattleSoldiers().back().Get();
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "pooled bodies wait hidden";
    EXPECT_EQ(first->transform()->parent(), scene.soldiers->BattleSoldierRoot());

    barrack->ExecuteOrder(order.get());
    // The order costs 50, so 200 becomes 150.
    EXPECT_EQ(barrack->Money(), 150);
    ASSERT_EQ(scene.soldiers->UsedBattleSoldiers().size(), 1u);
    EXPECT_EQ(scene.soldiers->UsedBattleSoldiers()[0].Get(), first) << "first in, first out";
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->transform()->parent(), scene.battle->BattleField());
    EXPECT_EQ(record.lines, (std::vector<std::string>{"dispatch follower 1 #" + std::to_string(first->ID())}));

    scene.Frames(3);
    EXPECT_LT(first->CollisionPositionX(), 0) << "walking toward the enemy";
    // Nothing advances the battle between this call and the checks below: the death event, the
    // return to the pool, the hiding and the change of parent all happen inside Kill.
    first->Kill(false);
    EXPECT_EQ(record.Count("death follower"), 1);
    EXPECT_TRUE(scene.soldiers->UsedBattleSoldiers().empty());
    ASSERT_EQ(scene.soldiers->UnusedBattleSoldiers().size(), 2u);
    EXPECT_EQ(scene.soldiers->UnusedBattleSoldiers().back().Get(), first) << "back at the end of the queue";
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->transform()->parent(), scene.soldiers->BattleSoldierRoot());
    // The count includes the base, so an empty field gives 1 and not 0.
    EXPECT_EQ(scene.soldiers->SoldierManager()->FollowerSoldiersCount(), 1) << "only the base is left";

    // Two seconds at 30 frames a second, which gives the order time to become executable again
    // after its first use.
    scene.Frames(60);
    barrack->ExecuteOrder(order.get());
    EXPECT_EQ(scene.soldiers->UsedBattleSoldiers()[0].Get(), second);
}

TEST(BattleSoldierManager, ADispatchThatFindsThePoolEmptyIsRefusedWithoutPayment) {
    BattleScene scene(20, 1);
    auto settings = scene.AddFollower();
    // Without a cooldown, and with 150 left for an order that costs 50, the empty pool is the only
    // thing that can make CanExecuteOrder false below.
    settings->dispatchCooldownSeconds = 0;
    auto enemy = scene.AddEnemy(0.1f, 1);
    scene.Begin();
    Record record;
    record.Attach(scene.soldiers);
    Barrack* barrack = scene.AddBarrack(200);
    auto order = scene.soldiers->CreateSoldierDispatchOrder(settings);
    barrack->AddOrder(order);
    barrack->ExecuteOrder(order.get());
    EXPECT_EQ(barrack->Money(), 150);
    EXPECT_FALSE(barrack->CanExecuteOrder(order.get())) << "no body left";
    barrack->ExecuteOrder(order.get());
    EXPECT_EQ(barrack->Money(), 150) << "refused without taking the money";
    EXPECT_EQ(record.Count("dispatch follower"), 1);

    // Ten frames are about 0.33 s, well past the enemy's delay of 0.1 s, so its schedule has
    // already tried and failed. A failed try does not count as executed.
    scene.Frames(10);
    auto& schedule = *scene.soldiers->SoldierManager()->GetBattle()->GetModule<SoldierDispatchScheduleSystem>()->Schedules()[0];
    EXPECT_EQ(schedule.ExecutedCount(), 0) << "the enemy found no body either";
    EXPECT_EQ(record.Count("dispatch enemy"), 0);
    // Frees the only body. The follower order could use it at once, but the test leaves it for the
    // enemy, whose schedule is still waiting.
    scene.soldiers->UsedBattleSoldiers()[0]->Kill(false);
    EXPECT_TRUE(barrack->CanExecuteOrder(order.get()));
    // 151 frames are just over 5 s. The refused attempt started a cooldown, so the enemy does not
    // come as soon as a body is free but at the next try. Its repeat count is 1, so that one
    // success finishes the schedule.
    scene.Frames(5 * 30 + 1);
    EXPECT_EQ(record.Count("dispatch enemy"), 1) << "a cooldown after the refused attempt";
    EXPECT_TRUE(schedule.HasFinished());
    // The enemy now holds the only body. An empty pool gives null and makes no new body, so
    // callers have to check the result.
    EXPECT_EQ(scene.soldiers->UseBattleSoldier(), nullptr);
}

TEST(BattleSoldierManager, EnemySchedulesComeFromTheDispatchableEnemies) {
    BattleScene scene;
    // The arguments are the delay in seconds, the repeat count and the percentage of base HP, as
    // the checks on the schedules below show.
    auto a = scene.AddEnemy(3, 2, 100);
    auto formOnly = scene.AddEnemy(0);
    formOnly->dispatchable = false;
    // A repeat count of 0 means without end, not never.
    auto b = scene.AddEnemy(10, 0, 50);
    b->dispatchCondition.minCooldownSeconds = 4;
    b->dispatchCondition.maxCooldownSeconds = 8;
    b->isBoss = true;
    scene.Begin();
    auto* system = scene.battle->GetModule<SoldierDispatchScheduleSystem>();
    ASSERT_NE(system, nullptr);
    // Three enemies but two schedules: the one marked as not dispatchable is left out, and the
    // others keep the order in which they were added.
    ASSERT_EQ(system->Schedules().size(), 2u);
    auto* first = dynamic_cast<EnemySoldierDispatchSchedule*>(system->Schedules()[0].get());
    auto* boss = dynamic_cast<EnemySoldierDispatchSchedule*>(system->Schedules()[1].get());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(first->Delay().RequiredTime(), 3);
    EXPECT_EQ(first->RepeatCount(), 2);
    EXPECT_EQ(first->SoldiersLimit(), 6);
    EXPECT_EQ(first->TargetBase(), scene.soldiers->EnemySoldiersBase());
    EXPECT_EQ(boss->BaseHPPercent(), 50);
    EXPECT_EQ(boss->RepeatCount(), 0);
    // Different minimum and maximum seconds give a random cooldown over that range, here 4 to 8.
    auto* cooldown = dynamic_cast<RandomCooldown*>(&boss->Cooldown());
    ASSERT_NE(cooldown, nullptr);
    EXPECT_EQ(cooldown->Range(), Range(4, 8));
    ASSERT_EQ(scene.soldiers->BossEnemyDispatchSchedules().size(), 1u);
    // Compares addresses: the boss list refers to the same schedule object that the system runs,
    // so its progress can be read from either place.
    EXPECT_EQ(scene.soldiers->BossEnemyDispatchSchedules()[0].get(), boss);
    std::vector<IBattleModule*> modules = scene.battle->AllModules();
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_NE(dynamic_cast<SoldierManager*>(modules[0]), nullptr) << "the soldier manager is the first module";
    // The left end lies half a unit beyond x = -20, the place of the enemy base, so ordinary
    // soldiers may stand slightly behind it.
    EXPECT_EQ(scene.soldiers->SoldierManager()->MovablePositionXRange(), Range(-20.5f, 0.5f));
}

// A hit on the enemy base alone (any enemy before it is passed over).
void StrikeEnemyBase(BattleScene& scene, int power) {
    AttackData hit = HitWithoutOwner(power, 0);
    // The range brackets the enemy base at x = -20. Enemies may stand there too, so the attribute
    // flag below is what limits the hit to the base.
    hit.rangePositionX = Range(-21, -19);
    hit.targetAttributeFlags = ToInt(BattleSoldierAttribute::IsBase);
    // Only queues the hit. The base's HP changes when the next frame resolves it, which is why
    // each caller runs a Frame before checking.
    scene.soldiers->SoldierManager()->AddAttackData(hit, true);
}

TEST(BattleSoldierManager, BossHoldKeepsTheEnemyBaseAtOneHPUntilTheBossHasCome) {
    BattleScene scene;
    auto boss = scene.AddEnemy(1, 1, 30);
    boss->isBoss = true;
    scene.Begin();
    Record record;
    record.Attach(scene.soldiers);
    SoldiersBase* base = scene.soldiers->EnemySoldiersBase();
    int damageEvents = 0;
    // Adds 1 only when the damaged soldier is the enemy base, so damage to others cannot blur the
    // count.
    scene.soldiers->OnDamageSoldier.Add([&](Soldier* s, const AttackData&) { damageEvents += s == base; });

    StrikeEnemyBase(scene, 5000);
    scene.Frame();
    EXPECT_EQ(base->HP(), 1) << "held at 1 HP";
    EXPECT_NE(base->Status(), SoldierStatus::Dead);
    EXPECT_EQ(record.Count("won"), 0);
    EXPECT_EQ(damageEvents, 1) << "the hold reports the damage";
    EXPECT_EQ(base->hpText->text, "1");

    scene.FramesUntil([&] { return record.Count("boss") > 0; });
    EXPECT_EQ(record.Count("boss #"), 1) << "the boss comes: 1 HP is below 30 %";
    // The same blow as before, so the only difference is that the boss has arrived. This time it
    // takes the last HP and ends the battle.
    StrikeEnemyBase(scene, 5000);
    scene.Frame();
    EXPECT_EQ(base->HP(), 0);
    EXPECT_EQ(base->Status(), SoldierStatus::Dead);
    EXPECT_EQ(record.Count("won"), 1);
}

TEST(BattleSoldierManager, ABossThatComesByTimeAloneHoldsNothing) {
    BattleScene scene;
    // At 100 % the base's HP is no obstacle to the boss even when full, so only the 100 s delay
    // keeps it away. Such a boss must not hold the base, or an early win would be impossible.
    auto boss = scene.AddEnemy(100, 1, 100);
    boss->isBoss = true;
    scene.Begin();
    Record record;
    record.Attach(scene.soldiers);
    StrikeEnemyBase(scene, 5000);
    scene.Frame();
    EXPECT_EQ(record.lines, (std::vector<std::string>{"won"}));
}

TEST(BattleSoldierManager, ABossWithoutEndHoldsTheBaseOnlyUntilItHasComeOnce) {
    BattleScene scene(20, 8);
    // Repeats without end, so its schedule never counts as finished. If the hold waited for
    // HasFinished, the base could never fall; it has to end with the first arrival.
    auto boss = scene.AddEnemy(1, 0, 30);
    boss->isBoss = true;
    scene.Begin();
    Record record;
    record.Attach(scene.soldiers);
    StrikeEnemyBase(scene, 5000);
    scene.Frame();
    EXPECT_EQ(scene.soldiers->EnemySoldiersBase()->HP(), 1);
    scene.FramesUntil([&] { return record.Count("boss #") > 0; });
    EXPECT_FALSE(scene.soldiers->BossEnemyDispatchSchedules()[0]->HasFinished()) << "its schedule never ends";
    StrikeEnemyBase(scene, 5000);
    scene.Frame();
    EXPECT_EQ(record.Count("won"), 1) << "the battle stays winnable";
}

TEST(BattleSoldierManager, BossesAreReportedAndTheLastStandingStaysTheBoss) {
    BattleScene scene;
    // The delays of 0.5 s and 1 s fix the order of arrival, and with it the order in the list of
    // used bodies.
    auto first = scene.AddEnemy(0.5f, 1);
    first->isBoss = true;
    auto second = scene.AddEnemy(1, 1);
    second->isBoss = true;
    scene.Begin();
    Record record;
    record.Attach(scene.soldiers);
    scene.FramesUntil([&] { return record.Count("boss #") == 2; });
    ASSERT_EQ(scene.soldiers->UsedBattleSoldiers().size(), 2u);
    BattleSoldier* one = scene.soldiers->UsedBattleSoldiers()[0].Get();
    BattleSoldier* two = scene.soldiers->UsedBattleSoldiers()[1].Get();
    // The latest arrival takes over as the boss, although the first still stands.
    EXPECT_EQ(scene.soldiers->BossSoldier(), two);
    EXPECT_EQ(one->MovablePositionXRange(), Range(-19.99f, 0.5f)) << "a boss stays in front of its own base";

    // Killing the newer boss first makes the role fall back to the older one. Each boss death
    // raises two events, "boss died" and then the ordinary enemy death, hence the looks at the
    // last line and the one before it.
    two->Kill(false);
    EXPECT_EQ(record.lines.back(), "death enemy #" + std::to_string(two->ID()));
    EXPECT_EQ(record.lines[record.lines.size() - 2], "boss died #" + std::to_string(two->ID()));
    EXPECT_EQ(scene.soldiers->BossSoldier(), one) << "the other boss still stands";
    one->Kill(false);
    EXPECT_EQ(record.lines[record.lines.size() - 2], "boss died #" + std::to_string(one->ID()));
    EXPECT_EQ(scene.soldiers->BossSoldier(), nullptr);
}

TEST(BattleSoldierManager, AnArrivalsBlowKnocksTheFollowersBack) {
    BattleScene scene(40);
    auto mine = scene.AddFollower();
    auto metal = scene.AddFollower({MakeAbility(T::Metals)});
    auto blower = scene.AddEnemy(0.5f, 1);
    blower->dispatchBlowEnabled = true;
    scene.Begin();
    // Puts a follower on the field without barrack, money or order. PrepareSoldier supplies the
    // body and Register makes it take part in the battle, so both are needed, in this order.
    auto dispatch = [&](std::shared_ptr<BattleFollowerSoldierSettings> s) {
        BattleSoldier* body = scene.soldiers->PrepareSoldier(true, s);
        scene.soldiers->SoldierManager()->Register(body, true);
        return body;
    };
    BattleSoldier* plain = dispatch(mine);
    BattleSoldier* metalBody = dispatch(metal);
    BattleSoldier* busy = dispatch(mine);
    auto hold = std::make_shared<SoldierKnockback>();
    // 5 s outlasts the whole test, so this unit is still flying when the enemy arrives after 0.5
    // s.
    hold->SetDuration(5);
    busy->PlayKnockback(hold);
    Record record;
    record.Attach(scene.soldiers);
    scene.FramesUntil([&] { return record.Count("dispatch enemy") == 1; });
    EXPECT_EQ(PlayCountOf("SE_023"), 1);
    EXPECT_EQ(plain->Status(), SoldierStatus::Moving) << "the blow lands in the next resolution";
    scene.Frame();
    EXPECT_EQ(plain->Status(), SoldierStatus::Knockbacking);
    EXPECT_EQ(plain->KnockbackPlayer()->Knockback(), plain->dispatchBlowKnockback);
    EXPECT_FLOAT_EQ(plain->dispatchBlowKnockback->Duration(), 0.6f) << "the content's knockback";
    EXPECT_EQ(plain->HP(), 100) << "a blow of power 0";
    EXPECT_EQ(metalBody->Status(), SoldierStatus::Knockbacking);
    EXPECT_EQ(metalBody->HP(), 99) << "a metal body takes 1";
    EXPECT_EQ(busy->KnockbackPlayer()->Knockback(), hold) << "a unit already thrown back is not hit again";
    EXPECT_EQ(scene.soldiers->FollowerSoldiersBase()->HP(), 300) << "the blow never reaches a base";
    float before = plain->transform()->position().x;
    // Five frames are about 0.17 s, well within the knockback of 0.6 s, so the unit has not
    // started walking forward again.
    scene.Frames(5);
    EXPECT_GT(plain->transform()->position().x, before) << "thrown back toward its own base";
}

TEST(BattleSoldierManager, LossAndContinue) {
    BattleScene scene;
    auto downer = scene.AddFollower({MakeAbility(T::AttackAllDowngrade, {25})});
    auto enemy = scene.AddEnemy(0, 2);
    enemy->dispatchCondition.minCooldownSeconds = 0.1f;
    enemy->dispatchCondition.maxCooldownSeconds = 0.1f;
    // At 5 units a second, the 20 frames run below carry an enemy up to about 3.3 units from its
    // base, so the later return to x = -20 is a real move.
    enemy->moveDistancePerSecond = 5;
    scene.Begin();
    Record record;
    record.Attach(scene.soldiers);
    BattleSoldier* follower = scene.soldiers->PrepareSoldier(true, downer);
    scene.soldiers->SoldierManager()->Register(follower, true);
    scene.FramesUntil([&] { return record.Count("dispatch enemy") == 2; });
    scene.Frames(20);
    std::vector<BattleSoldier*> enemies;
    // The list of used bodies holds both sides, so the follower has to be filtered out.
    for (auto& ref : scene.soldiers->UsedBattleSoldiers())
        if (!ref->IsFollower()) enemies.push_back(ref.Get());
    ASSERT_EQ(enemies.size(), 2u);
    // The follower's downgrade of 25 applied to a power of 100 gives a change of -25. The value is
    // the change, not the resulting power, so 0 further down means no effect is left.
    EXPECT_EQ(enemies[0]->GetBuffPower(100), -25);

    // The director's continue after a loss.
    scene.soldiers->UnregisterSoldiers(true);
    EXPECT_EQ(record.Count("death follower"), 0) << "taken off without death events";
    EXPECT_EQ(enemies[0]->GetBuffPower(100), 0) << "its downgrade left the field with it";
    EXPECT_FALSE(follower->gameObject()->activeSelf());
    EXPECT_EQ(scene.soldiers->SoldierManager()->FollowerSoldiersCount(), 1);

    scene.random.ints = {0};
    enemies[0]->Damage(HitWithoutOwner(1, 0), true);
    auto stop = MakeAbility(T::TargetStopMove, {100, 30});
    auto stopper = scene.AddFollower({stop});
    // This body is only the owner of the hit below. It is never registered, so it does not join
    // the followers on the field.
    BattleSoldier* stopperBody = scene.soldiers->PrepareSoldier(true, stopper);
    enemies[1]->Damage(HitFrom(stopperBody, 1), true);
    EXPECT_TRUE(enemies[1]->IsStopping());
    // The two calls do different work: one sends the enemies back to their base, the other ends
    // effects such as the stop on the second enemy. The argument false selects the enemy side.
    scene.soldiers->BackToBaseSoldiers(false);
    scene.soldiers->ClearSoldiersTemporaryEffects(false);
    for (BattleSoldier* e : enemies) {
        EXPECT_EQ(e->Status(), SoldierStatus::Staying);
        EXPECT_FLOAT_EQ(e->transform()->position().x, -20);
        EXPECT_FALSE(e->IsStopping());
    }
    SoldiersBase* base = scene.soldiers->FollowerSoldiersBase();
    // Sets up a fallen base by hand, without the event of a real defeat, so the single "lost"
    // counted at the end can only come from KillSoldierBase.
    base->SetHP(0);
    base->ChangeStatus(SoldierStatus::Dead);
    scene.soldiers->ResetFollowerBase();
    EXPECT_EQ(base->HP(), 300);
    EXPECT_EQ(base->Status(), SoldierStatus::Staying);
    EXPECT_EQ(base->hpText->text, "300");
    scene.soldiers->KillSoldierBase(true);
    EXPECT_EQ(record.Count("lost"), 1) << "the refilled base can fall again";
}

TEST(BattleSoldierManager, KillingASideLeavesItsBaseStanding) {
    BattleScene scene;
    auto mine = scene.AddFollower();
    scene.Begin();
    Record record;
    record.Attach(scene.soldiers);
    for (int i = 0; i < 3; ++i)
        scene.soldiers->SoldierManager()->Register(scene.soldiers->PrepareSoldier(true, mine), true);
    // Kills the soldiers with their death events, unlike UnregisterSoldiers, but leaves out the
    // base, so the battle is not lost.
    scene.soldiers->KillSoldiers(true);
    EXPECT_EQ(record.Count("death follower"), 3);
    EXPECT_EQ(record.Count("lost"), 0);
    EXPECT_EQ(scene.soldiers->FollowerSoldiersBase()->HP(), 300);
    // All six bodies of the pool are back: the three that were never used and the three just
    // killed.
    EXPECT_EQ(scene.soldiers->UnusedBattleSoldiers().size(), 6u);
}

}  // namespace
}  // namespace game::testing
