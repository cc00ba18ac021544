#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "battle/engine/Barrack.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleRandom.h"
#include "battle/engine/SoldierManager.h"
#include "battle/rules/BattleFollowerSettings.h"
#include "battle/rules/BattleRulesContent.h"
#include "battle/rules/BattleSkeletonSoldier.h"
#include "battle/rules/BattleSoldierManager.h"
#include "battle/rules/RulesWorld.h"
#include "battle/rules/SoldiersBase.h"
#include "battle/scene/BattleAssetPreloader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "engine/Transform.h"

namespace game::testing {

// Draws the values the test queued and otherwise the lower bound: line draws, shakes and enemy
// cooldowns stay out of the way unless a test asks for them.
class QueuedRandom : public IBattleRandom {
public:
    std::deque<float> floats;
    std::deque<int> ints;
    int intDraws = 0;
    float Range(float minInclusive, float) override {
        if (floats.empty()) return minInclusive;
        float v = floats.front();
        floats.pop_front();
        return v;
    }
    int Range(int minInclusive, int) override {
        ++intDraws;
        if (ints.empty()) return minInclusive;
        int v = ints.front();
        ints.pop_front();
        return v;
    }
};

// The character of the tests: the collision bone 0.3 ahead, an attack animation of 0.5 s with hit
// events at 0.2 s and 0.4 s, and a knockback animation.
inline const char* kFixtureSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "_Collision", "parent": "root", "x": 0.3, "y": 0.2},
            {"name": "shadow", "parent": "root", "x": 0.1, "y": -0.1}],
  "events": {"Hit_1": {}, "Hit_2": {}, "Step": {}},
  "animations": [
    {"name": "wait", "duration": 1.0},
    {"name": "move", "duration": 0.8, "events": [{"time": 0.1, "name": "Step"}]},
    {"name": "attack", "duration": 0.5, "events": [{"time": 0.2, "name": "Hit_1"}, {"time": 0.4, "name": "Hit_2"}]},
    {"name": "damage", "duration": 0.4}
  ]
})";
inline const char* kFixtureSkeletonPath = "Normal/Character_09001";

// The director's part each frame: the battle runs in the Update of the frame, before the
// animations of the frame advance.
class DirectorStandIn : public engine::Component {
    ENGINE_COMPONENT(DirectorStandIn)
    engine::Ref<Battle> battle;

protected:
    void Update() override {
        if (battle) battle->UpdateBattle();
    }
};

// A "Battle" scene headless: the battle object, the battle soldier manager with the content's
// soldier body and base templates, a preloader holding the fixture character and two base looks,
// and the line-up the test writes before Begin.
struct BattleScene {
    engine::Engine engine;
    QueuedRandom random;
    ScopedBattleRandom scopedRandom{random};
    AudioPlayer* audio = nullptr;
    Battle* battle = nullptr;
    BattleSoldierManager* soldiers = nullptr;
    BattleAssetPreloader preloader;
    BattleFollowerSettings follower;
    BattleEnemySettings enemy;
    float fieldLength;

    explicit BattleScene(float fieldLength_ = 20, int spawnCount = 6) : fieldLength(fieldLength_) {
        engine.Get<engine::Resources>().SetRoot(std::string(CLIENT_SOURCE_DIR) + "/content/resources");
        RegisterBattleRulesContentTypes();
        audio = InstallBattleSounds();
        engine::GameObject* battleObject = engine::GameObject::Create("Battle");
        battle = battleObject->AddComponent<Battle>();
        battleObject->AddComponent<DirectorStandIn>()->battle = battle;
        engine::GameObject* managerObject = engine::GameObject::Create("BattleSoldierManager");
        soldiers = managerObject->AddComponent<BattleSoldierManager>();
        auto& resources = engine.Get<engine::Resources>();
        engine::GameObject* body = resources.Load<engine::GameObject>("Battle/BattleSkeletonSoldier");
        engine::GameObject* base = resources.Load<engine::GameObject>("Battle/SoldiersBase");
        EXPECT_NE(body, nullptr);
        EXPECT_NE(base, nullptr);
        soldiers->originalSoldier = engine::Instantiate(body, managerObject->transform())->GetComponent<BattleSoldier>();
        soldiers->originalSoldiersBase =
            engine::Instantiate(base, managerObject->transform())->GetComponent<SoldiersBase>();
        soldiers->soldierSpawnCount = spawnCount;
        soldiers->spaceYBetweenLine = 0.25f;

        auto data = std::make_shared<engine::SkeletonData>(engine::SkeletonData::FromJsonText(kFixtureSkeleton));
        preloader.Store<engine::SkeletonData>(CharacterAssetURI::GetSkeletonDataURI(kFixtureSkeletonPath), "", data);
        preloader.Store(BattleSoldierManager::FollowerBaseAssetURI(1), "", engine::GameObject::CreateTemplate("FollowerBase_001"));
        preloader.Store(BattleSoldierManager::EnemyBaseAssetURI(1), "", engine::GameObject::CreateTemplate("EnemyBase_001"));
        follower.soldierBase = {1, 300, 11};
        enemy.soldierBase = {1, 1000, 6};
    }

    // The line-up's unit values: 100 HP, walking 1 unit/s, reaching 1 unit, one line.
    template <class S>
    static std::shared_ptr<S> Unit(std::vector<Ability> abilities = {}) {
        auto s = std::make_shared<S>();
        s->hp = 100;
        s->skeletonPath = kFixtureSkeletonPath;
        s->detectableDistance = 1;
        s->minAttackRange = 0;
        s->maxAttackRange = 1;
        s->attackCooldownSeconds = 1;
        s->attacks = {{10, true}, {20, true}, {30, true}};
        s->attackSERequestName = "SE_004";
        s->abilities = std::move(abilities);
        s->knockbackCount = 0;
        s->knockbackID = 1;
        s->moveDistancePerSecond = 1;
        s->minDispatchLine = 1;
        s->maxDispatchLine = 1;
        s->attributeFlags = 2;
        s->attackTargetAttributeFlags = -1;
        s->abilityTargetAttributeFlags = -2;
        return s;
    }
    std::shared_ptr<BattleFollowerSoldierSettings> AddFollower(std::vector<Ability> abilities = {}) {
        auto s = Unit<BattleFollowerSoldierSettings>(std::move(abilities));
        s->settingsID = static_cast<int>(follower.soldierList.size()) + 1;
        s->dispatchCost = 50;
        s->dispatchCooldownSeconds = 2;
        follower.soldierList.push_back(s);
        return s;
    }
    // An enemy that comes after `seconds`, `count` times (0: without end), every 5 s.
    std::shared_ptr<BattleEnemySoldierSettings> AddEnemy(float seconds, int count = 1, int baseHPPercent = 100) {
        auto s = Unit<BattleEnemySoldierSettings>();
        s->attackTargetAttributeFlags = 3;
        s->stageEnemyID = 100 + static_cast<int>(enemy.soldierList.size());
        s->dispatchable = true;
        s->dispatchCondition = {count, seconds, baseHPPercent, 5, 5};
        s->attackSERequestName = "SE_037";
        enemy.soldierList.push_back(s);
        return s;
    }

    // The director's start: the manager's initialisation, the battle and its soldiers, the begin.
    void Begin() {
        soldiers->Initialize();
        battle->Prepare(fieldLength);
        soldiers->Prepare(battle, &preloader, follower, enemy);
        battle->Begin();
    }
    Barrack* AddBarrack(float money) {
        Barrack* barrack = battle->AddModule<Barrack>();
        barrack->SetMaxMoney(1000);
        barrack->IncreaseMoney(money);
        return barrack;
    }
    void Frame() { engine.Step(kStep); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until the condition holds (at most `limit`); the number of frames stepped.
    template <class F>
    int FramesUntil(F condition, int limit = 600) {
        int n = 0;
        while (!condition() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
};

}  // namespace game::testing
