#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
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

// The game's units on the march: 60 a side walking towards each other, with their walking
// animations looping and their timelines following the battle clock. Once warmed up, a frame with
// its step allocates nothing. (Changing a unit's animation still allocates: the skeleton player's
// handlers and track entries are made per change.)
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
        follower->SetPosition(-100 + behind, follower->CachedPosition().y);
        enemy->SetPosition(-b->BattleFieldLength() + 100 - behind, enemy->CachedPosition().y);
        soldiers->SoldierManager()->Register(follower, true);
        soldiers->SoldierManager()->Register(enemy, false);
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
}

}  // namespace
}  // namespace game::testing
