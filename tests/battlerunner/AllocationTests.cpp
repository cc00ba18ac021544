#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "FightFixture.h"
#include "HeadlessBattle.h"
#include "battle/engine/Battle.h"
#include "battle/engine/SoldierDispatchSchedule.h"
#include "battle/engine/SoldierManager.h"
#include "battle/rules/AutoPlayAgent.h"
#include "battle/rules/BattleSoldierManager.h"
#include "battle/rules/Cannon.h"
#include "data/DatabaseTestSupport.h"
#include "engine/Configuration.h"


namespace game::testing {
namespace {

constexpr float kStep = 0.033333335f;

// The counter sees every form of operator new, and the memory of each goes back through the
// matching delete.
TEST(BattleAllocations, EveryFormOfNewIsCounted) {
    constexpr std::align_val_t wide{64};
    const long long before = allocation_counter::Count();
    void* volatile p = ::operator new(8);
    ::operator delete(p);
    p = ::operator new[](8);
    ::operator delete[](p, 8);
    p = ::operator new(8, std::nothrow);
    ::operator delete(p, std::nothrow);
    p = ::operator new[](8, std::nothrow);
    ::operator delete[](p, std::nothrow);
    p = ::operator new(100, wide);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 64, 0u);
    ::operator delete(p, 100, wide);
    p = ::operator new[](64, wide);
    ::operator delete[](p, wide);
    p = ::operator new(64, wide, std::nothrow);
    ::operator delete(p, wide, std::nothrow);
    p = ::operator new[](64, wide, std::nothrow);
    ::operator delete[](p, wide, std::nothrow);
    EXPECT_EQ(allocation_counter::Count() - before, 8);
}

// The game's units on the march: 60 a side walking towards each other, with their walking
// animations looping and their timelines following the battle clock. Once warmed up, a frame with
// its step allocates nothing. Each unit is placed after its registration, which gives it its lane.
TEST(BattleAllocations, FramesOfTheGamesUnitsOnTheMarchAllocateNothingAfterWarmUp) {
    TempFolder folder;
    engine::Configuration::Global().Set(engine::Configuration::DatabaseKey, DatabaseKey());
    HeadlessBattle battle(folder.Path(), CLIENT_SOURCE_DIR "/content");
    battle.OpenDatabase();
    HeadlessBattleSetup setup;
    setup.autoPlay = false;
    setup.party = {{1, 5}};
    setup.soldierSpawnCount = 130;
    battle.Begin(setup);
    Battle* b = battle.Battle();
    b->GetModule<SoldierDispatchScheduleSystem>()->SetModuleEnabled(false);
    b->GetModule<Cannon>()->SetModuleEnabled(false);
    BattleSoldierManager* soldiers = battle.SoldierManager();
    std::vector<BattleSoldier*> units;
    for (int i = 0; i < 60; ++i) {
        float behind = 3.0f * static_cast<float>(i);
        BattleSoldier* follower = soldiers->PrepareSoldier(true, battle.Settings()->follower.soldierList.front());
        BattleSoldier* enemy = soldiers->PrepareSoldier(false, battle.Settings()->enemy.soldierList.front());
        ASSERT_TRUE(follower && enemy);
        soldiers->SoldierManager()->Register(follower, true);
        soldiers->SoldierManager()->Register(enemy, false);
        follower->SetPosition(-100 - behind, follower->CachedPosition().y);
        enemy->SetPosition(-b->BattleFieldLength() + 100 + behind, enemy->CachedPosition().y);
        units.push_back(follower);
        units.push_back(enemy);
    }
    int statusChanges = 0;
    for (BattleSoldier* unit : units)
        unit->OnStatusChanged += [&statusChanges](Soldier*, SoldierStatus, SoldierStatus) { ++statusChanges; };

    for (int i = 0; i < 60; ++i) battle.Frame(kStep);
    float start = units.front()->CachedPosition().x;
    for (int i = 0; i < 150; ++i) {
        const long long before = allocation_counter::Count();
        battle.Frame(kStep);
        ASSERT_EQ(allocation_counter::Count() - before, 0) << "frame " << i;
    }
    EXPECT_EQ(statusChanges, 0) << "nobody met anybody yet";
    EXPECT_LT(units.front()->CachedPosition().x, start - 100) << "the followers walked on";
    for (BattleSoldier* unit : units) EXPECT_EQ(unit->Status(), SoldierStatus::Moving);
    EXPECT_GT(units.back()->CachedPosition().x, -b->BattleFieldLength() + 100) << "the enemies walked on";
}

// A real fight at 10 to 200 units a side (the units attack, hit, knock back, change status and
// animation, die and are dispatched anew within the steps): once every body of the pool has been
// through a few lives, a frame with its step allocates nothing.
class FightAllocations : public ::testing::TestWithParam<int> {};

TEST_P(FightAllocations, AFrameOfARealFightAllocatesNothingAfterWarmUp) {
    const int perSide = GetParam();
    Fight fight(perSide);
    // Every body of the pool on the lane at least once, and the pool through a few rounds (a unit
    // that never falls keeps its first life).
    const int pool = static_cast<int>(fight.bodies.size());
    for (int frame = 0; frame < 20000 && (fight.FewestLives() < 1 || fight.reinforcements->dispatched < 4 * pool); ++frame)
        fight.Frame();
    ASSERT_GE(fight.FewestLives(), 1);
    ASSERT_GE(fight.reinforcements->dispatched, 4 * pool);

    const long long attacks = fight.attacks, hits = fight.hits, knockbacks = fight.knockbacks,
                    changes = fight.statusChanges, deaths = fight.deaths;
    const int dispatched = fight.reinforcements->dispatched;
    long long allocations = 0;
    int allocatingFrames = 0;
    for (int i = 0; i < 300; ++i) {
        const long long before = allocation_counter::Count();
        fight.Frame();
        const long long made = allocation_counter::Count() - before;
        allocations += made;
        if (made) ++allocatingFrames;
    }
    EXPECT_EQ(allocations, 0) << "in " << allocatingFrames << " of 300 frames";
    EXPECT_GT(fight.attacks, attacks);
    EXPECT_GT(fight.hits, hits);
    EXPECT_GT(fight.knockbacks, knockbacks);
    EXPECT_GT(fight.statusChanges, changes);
    EXPECT_GT(fight.deaths, deaths);
    EXPECT_GT(fight.reinforcements->dispatched, dispatched);
    EXPECT_EQ(fight.battle->End(), HeadlessBattleEnd::None);
}

INSTANTIATE_TEST_SUITE_P(PerSide, FightAllocations, ::testing::Values(10, 50, 100, 200),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace game::testing
