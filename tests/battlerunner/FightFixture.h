#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "HeadlessBattle.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleModule.h"
#include "battle/engine/SoldierDispatchSchedule.h"
#include "battle/engine/SoldierManager.h"
#include "battle/rules/AutoPlayAgent.h"
#include "battle/rules/BattleSoldierManager.h"
#include "battle/rules/Cannon.h"
#include "data/DatabaseTestSupport.h"
#include "engine/Configuration.h"

namespace game::testing {

constexpr float kFightStep = 0.033333335f;

// Keeps `perSide` game units on each side of the lane: within a step, every unit that fell is
// replaced at once by the next body of the pool, prepared with the next line-up entry of its side
// and placed near the middle of the lane, in reach of the fight. It runs as a module of the battle,
// so the dispatches are part of the step.
class Reinforcements : public IBattleModule {
public:
    void Keep(BattleSoldierManager* soldiers_, int perSide_, float middle_) {
        soldiers = soldiers_;
        perSide = perSide_;
        middle = middle_;
    }

    bool ModuleEnabled() const override { return enabled; }
    void SetModuleEnabled(bool value) override { enabled = value; }
    void ReceiveBattleModuleEvent(Battle*, BattleModuleEvent) override {}
    void UpdateBattleModule(float) override {
        SoldierManager* manager = soldiers->SoldierManager();
        for (bool isFollower : {true, false}) {
            const auto& lineUp = isFollower ? followers : enemies;
            size_t& next = isFollower ? nextFollower : nextEnemy;
            while ((isFollower ? manager->FollowerSoldiersCount() : manager->EnemySoldiersCount()) <= perSide) {
                BattleSoldier* body = soldiers->PrepareSoldier(isFollower, lineUp[next++ % lineUp.size()]);
                if (!body) break;
                manager->Register(body, isFollower);
                float behind = 2.0f * static_cast<float>(dispatched++ % 16);
                body->SetPosition(isFollower ? middle + 20 + behind : middle - 20 - behind, body->CachedPosition().y);
            }
        }
    }

    std::vector<std::shared_ptr<BattleSoldierSettings>> followers;
    std::vector<std::shared_ptr<BattleSoldierSettings>> enemies;
    int dispatched = 0;

private:
    BattleSoldierManager* soldiers = nullptr;
    int perSide = 0;
    float middle = 0;
    size_t nextFollower = 0;
    size_t nextEnemy = 0;
    bool enabled = false;
};

// A real fight of the sample content's units, with their own HP, knockbacks and abilities, kept at
// `perSide` a side by reinforcements: units attack, hit, knock back, change status and animation,
// die and are dispatched anew in every stretch of steps. The bases stand (their HP is out of reach);
// the enemy schedules, auto-play and the cannon are off. The counters tell what happened.
struct Fight {
    TempFolder folder;
    std::unique_ptr<HeadlessBattle> battle;
    Reinforcements* reinforcements = nullptr;
    long long attacks = 0, hits = 0, knockbacks = 0, statusChanges = 0, deaths = 0;

    explicit Fight(int perSide) {
        engine::Configuration::Global().Set(engine::Configuration::DatabaseKey, DatabaseKey());
        battle = std::make_unique<HeadlessBattle>(folder.Path(), CLIENT_SOURCE_DIR "/content");
        battle->OpenDatabase();
        HeadlessBattleSetup setup;
        setup.autoPlay = false;
        setup.seed = 21;
        setup.party = {{1, 5}, {4, 5}, {7, 5}, {10, 5}, {13, 5}};
        setup.soldierSpawnCount = 2 * perSide + 16;
        battle->Begin(setup);
        Battle* b = battle->Battle();
        b->GetModule<SoldierDispatchScheduleSystem>()->SetModuleEnabled(false);
        b->GetModule<AutoPlayAgent>()->SetModuleEnabled(false);
        b->GetModule<Cannon>()->SetModuleEnabled(false);
        BattleSoldierManager* soldiers = battle->SoldierManager();
        for (Soldier* base : {static_cast<Soldier*>(soldiers->FollowerSoldiersBase()),
                              static_cast<Soldier*>(soldiers->EnemySoldiersBase())}) {
            base->SetMaxHP(2000000000);
            base->SetHP(2000000000);
        }
        for (const engine::Ref<BattleSoldier>& ref : soldiers->UnusedBattleSoldiers()) {
            BattleSoldier* body = ref.Get();
            bodies.push_back(body);
            lives.push_back(0);
            body->OnDispatch.Add([this](Soldier* s) {
                for (size_t i = 0; i < bodies.size(); ++i)
                    if (bodies[i] == s) ++lives[i];
            });
            body->OnAttack.Add([this](Soldier*, int) { ++attacks; });
            body->OnStatusChanged.Add([this](Soldier*, SoldierStatus, SoldierStatus status) {
                ++statusChanges;
                if (status == SoldierStatus::Knockbacking) ++knockbacks;
            });
        }
        soldiers->OnDamageSoldier.Add([this](Soldier*, const AttackData&) { ++hits; });
        soldiers->OnDeathFollowerSoldier.Add([this](BattleSoldier*, BattleFollowerSoldierSettings*) { ++deaths; });
        soldiers->OnDeathEnemySoldier.Add([this](BattleSoldier*, BattleEnemySoldierSettings*) { ++deaths; });
        reinforcements = b->AddModule<Reinforcements>();
        reinforcements->Keep(soldiers, perSide, -b->BattleFieldLength() * 0.5f);
        for (const auto& unit : battle->Settings()->follower.soldierList)
            if (unit && unit->canDisplayDispatchUI) reinforcements->followers.push_back(unit);
        for (const auto& unit : battle->Settings()->enemy.soldierList)
            if (unit) reinforcements->enemies.push_back(unit);
    }
    void Frame() { battle->Frame(kFightStep); }
    // The fewest lives that a body of the pool has had so far.
    int FewestLives() const { return lives.empty() ? 0 : *std::min_element(lives.begin(), lives.end()); }

    std::vector<BattleSoldier*> bodies;  // the pool
    std::vector<int> lives;              // dispatches of each body
};

}  // namespace game::testing
