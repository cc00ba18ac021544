#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "HeadlessBattle.h"
#include "battle/engine/Battle.h"
#include "battle/engine/SoldierDispatchSchedule.h"
#include "battle/engine/SoldierManager.h"
#include "battle/rules/AutoPlayAgent.h"
#include "battle/rules/BattleSoldierManager.h"
#include "battle/rules/Cannon.h"
#include "data/DatabaseTestSupport.h"
#include "engine/Configuration.h"

// Every allocation of this test program passes through here; the frames of the test are counted.
// The replacement pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
bool counting = false;
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace game::testing {
namespace {

constexpr float kStep = 0.033333335f;

// The game's units in a long fight: 60 a side face to face, out of reach of death, hitting one
// target or all in range, knocked back by their HP thresholds. Once warmed up, a frame with its step
// allocates nothing.
TEST(BattleAllocations, FramesOfTheGamesUnitsFightingAllocateNothingAfterWarmUp) {
    for (bool range : {false, true}) {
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
        auto unit = [&](auto original) {
            auto copy = std::make_shared<std::remove_cv_t<typename decltype(original)::element_type>>(*original);
            copy->hp = 1000000000;
            copy->knockbackCount = 1000;
            copy->abilities.clear();
            if (range) copy->abilities.push_back({AbilityType::RangeAttack, {0, 0, 0, 0}});
            return copy;
        };
        auto follower = unit(battle.Settings()->follower.soldierList.front());
        auto enemy = unit(battle.Settings()->enemy.soldierList.front());
        float middle = -b->BattleFieldLength() * 0.5f;
        int statusChanges = 0;
        for (int i = 0; i < 60; ++i) {
            for (bool side : {true, false}) {
                BattleSoldier* body = soldiers->PrepareSoldier(side, side ? follower : enemy);
                ASSERT_NE(body, nullptr);
                float x = middle + (side ? 60.0f : -60.0f) + (side ? 3.0f : -3.0f) * static_cast<float>(i);
                body->SetPosition(x, body->CachedPosition().y);
                body->OnStatusChanged += [&statusChanges](Soldier*, SoldierStatus, SoldierStatus) { ++statusChanges; };
                soldiers->SoldierManager()->Register(body, side);
            }
        }
        for (int i = 0; i < 300; ++i) battle.Frame(kStep);
        int changesBefore = statusChanges;
        counting = true;
        for (int i = 0; i < 600; ++i) {
            allocations = 0;
            battle.Frame(kStep);
            ASSERT_EQ(allocations, 0) << (range ? "range" : "single") << " frame " << i;
        }
        counting = false;
        EXPECT_GT(statusChanges - changesBefore, 500) << "the armies really fought";
        EXPECT_EQ(soldiers->SoldierManager()->SoldiersCount(), 122);
    }
}

}  // namespace
}  // namespace game::testing
