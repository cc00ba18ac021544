#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/rules/BattleSceneFixture.h"
#include "battle/rules/RulesWorld.h"
#include "battle/scene/BattleEffect.h"
#include "battle/scene/BattleSceneContent.h"
#include "battle/scene/DropRewardEffect.h"
#include "battle/scene/SoldierEffect.h"
#include "engine/TextFormat.h"

namespace game::testing {

// The director's frame as the battle scene runs it: the battle's step, then every playing effect
// with the battle's scaled frame time.
class EffectDirectorStandIn : public engine::Component {
    ENGINE_COMPONENT(EffectDirectorStandIn)
    engine::Ref<Battle> battle;
    engine::Ref<BattleEffect> effect;

protected:
    void Update() override {
        if (battle) battle->UpdateBattle();
        if (effect && battle && battle->TimeKeeper()) effect->UpdateEffects(battle->TimeKeeper()->ScaledDeltaTime());
    }
};

// A battle scene with the content's effect pools ("Battle/BattleEffect" with its templates), the
// effect sounds of the content's battle group, and a battle that has begun.
struct EffectScene : BattleScene {
    BattleEffect* effect = nullptr;

    EffectScene() : BattleScene(20, 8) {
        RegisterBattleSceneContentTypes();
        engine::GameObject* effectTemplate = engine.Get<engine::Resources>().Load<engine::GameObject>(BattleEffectTemplatePath);
        EXPECT_NE(effectTemplate, nullptr);
        if (effectTemplate) effect = engine::Instantiate(effectTemplate)->GetComponent<BattleEffect>();
        battle->gameObject()->GetComponent<DirectorStandIn>()->battle = nullptr;
        auto* director = battle->gameObject()->AddComponent<EffectDirectorStandIn>();
        director->battle = battle;
        director->effect = effect;
    }

    // The pools are made (with the sizes the test may have changed), then the battle begins.
    void Start() {
        effect->Initialize();
        Begin();
    }
    void SetTimeScale(float scale) { battle->TimeKeeper()->SetScale(scale); }

    // A unit of the side of its own (not from the pool, not registered with the engine's soldier
    // manager), prepared at x on line 0.
    BattleSoldier* Body(bool follower, int dispatchEffectID = 1, int deadEffectID = 1, float x = -2) {
        std::shared_ptr<BattleSoldierSettings> settings;
        if (follower) settings = Unit<BattleFollowerSoldierSettings>();
        else settings = Unit<BattleEnemySoldierSettings>();
        settings->dispatchEffectID = dispatchEffectID;
        settings->deadEffectID = deadEffectID;
        engine::GameObject* g = engine::GameObject::Create(follower ? "Follower" : "Enemy", battle->transform());
        auto* body = g->AddComponent<BattleSoldier>();
        body->Initialize();
        body->PrepareDispatching(follower, engine::Vector3(x, 0, 0), settings, 0);
        body->Prepare(follower, Range(-100, 100));
        return body;
    }
};

inline int SECount(int number) { return PlayCountOf(engine::Format("SE_{0:D3}", number)); }

}  // namespace game::testing
