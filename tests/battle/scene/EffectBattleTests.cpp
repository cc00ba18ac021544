#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "EffectScene.h"
#include "battle/engine/Barrack.h"
#include "data/Enumerations.h"

namespace game::testing {
namespace {

// The director's reactions to the unit events that play effects: a dispatch effect for a unit
// with a dispatch effect id, a hit effect on every damage, the wicked-play effect of a unit killed
// with that ability, and on a death the reincarnation effect of a reincarnating unit or the death
// effect otherwise. Each play whose pool then shows an effect of that kind is counted.
struct EffectDirector {
    EffectScene& scene;
    std::map<std::string, int> shown;

    template <class T>
    void Count(const char* kind, const std::vector<engine::Ref<T>>& pool) {
        for (const auto& e : pool)
            if (e->gameObject()->activeSelf() && e->IsPlaying() && e->ElapsedSeconds() == 0) {
                ++shown[kind];
                return;
            }
    }

    explicit EffectDirector(EffectScene& scene_) : scene(scene_) {
        BattleSoldierManager* m = scene.soldiers;
        BattleEffect* effect = scene.effect;
        m->OnDispatchFollowerSoldier.Add([this, effect](BattleSoldier* s, BattleFollowerSoldierSettings* f) {
            if (f->dispatchEffectID == 0) return;
            effect->PlayDispatch(s);
            Count("dispatch", effect->DispatchEffects());
        });
        m->OnDispatchEnemySoldier.Add([this, effect](BattleSoldier* s, BattleEnemySoldierSettings* e) {
            if (e->dispatchEffectID == 0) return;
            effect->PlayDispatch(s);
            Count("dispatch", effect->DispatchEffects());
        });
        auto death = [this, effect](BattleSoldier* s) {
            if (s->Settings()->HasAbility(AbilityType::Reincarnation)) {
                effect->PlayReincarnate(s);
                Count("reincarnation", effect->ReincarnateEffects());
            } else {
                effect->PlayDeath(s, nullptr, nullptr, false);
                Count("death", effect->DeathEffects());
            }
        };
        m->OnDeathFollowerSoldier.Add([death](BattleSoldier* s, BattleFollowerSoldierSettings*) { death(s); });
        m->OnDeathEnemySoldier.Add([death](BattleSoldier* s, BattleEnemySoldierSettings*) { death(s); });
        m->OnDamageSoldier.Add([this, effect](Soldier* victim, const AttackData&) {
            auto* receiver = dynamic_cast<ICriticalHitReceiver*>(victim);
            bool critical = receiver && receiver->DidReceiveCritical();
            effect->PlayHit(victim);
            if (critical) Count("critical", effect->HitCriticalEffects());
            else Count("hit", effect->HitEffects());
            auto* unit = dynamic_cast<BattleSoldier*>(victim);
            if (!unit || unit->HP() > 0 || !unit->Settings()) return;
            if (const auto* wicked = unit->Settings()->FindAbility(AbilityType::WickedPlay)) {
                effect->PlayWickedPlay(unit, wicked->Arg(3));
                Count("wicked play", effect->WickedPlayEffects());
            }
        });
    }
};

bool AllFree(const BattleEffect& effect) {
    for (const auto& e : effect.Effects())
        if (e->gameObject()->activeSelf()) return false;
    return true;
}

TEST(BattleEffectsInAFight, EveryKindPlaysWithItsSoundAndAllComeBackToTheirPools) {
    EffectScene scene;
    // Followers that always strike critically, against an enemy that is reborn and one whose last
    // attack is wicked play (effect 2).
    auto striker = scene.AddFollower({MakeAbility(AbilityType::Critical, {100, 150})});
    striker->attacks = {{60, true}, {60, true}, {60, true}};
    auto plain = scene.AddFollower();
    auto reborn = scene.AddEnemy(0.5f, 1);
    reborn->abilities = {MakeAbility(AbilityType::Reincarnation, {0})};
    reborn->deadEffectID = 2;
    auto wicked = scene.AddEnemy(0.5f, 1);
    wicked->abilities = {MakeAbility(AbilityType::WickedPlay, {50, 0, 100, 2})};
    wicked->deadEffectID = 1;
    for (auto& unit : scene.follower.soldierList) unit->dispatchEffectID = 1, unit->deadEffectID = 1;
    for (auto& unit : scene.enemy.soldierList) unit->dispatchEffectID = 2;
    scene.Start();
    EffectDirector director(scene);
    Barrack* barrack = scene.AddBarrack(1000);
    auto strike = scene.soldiers->CreateSoldierDispatchOrder(striker);
    auto walk = scene.soldiers->CreateSoldierDispatchOrder(plain);
    barrack->AddOrder(strike);
    barrack->AddOrder(walk);
    barrack->ExecuteOrder(strike.get());
    barrack->ExecuteOrder(walk.get());

    const std::set<std::string> kinds = {"dispatch", "hit", "critical", "death", "reincarnation", "wicked play"};
    auto allShown = [&] {
        for (const std::string& kind : kinds)
            if (director.shown[kind] == 0) return false;
        return true;
    };
    int frames = scene.FramesUntil(allShown, 3000);
    for (const std::string& kind : kinds) EXPECT_GT(director.shown[kind], 0) << kind << " after " << frames << " frames";
    EXPECT_GT(SECount(BattleEffect::CriticalHitSE), 0);
    EXPECT_GT(SECount(BattleEffect::ReincarnateSE), 0);
    EXPECT_GT(SECount(BattleEffect::WickedPlaySE), 0);

    // Once the fight is over every effect ends and goes back to its pool.
    scene.soldiers->KillSoldiers(true);
    scene.soldiers->KillSoldiers(false);
    EXPECT_LT(scene.FramesUntil([&] { return AllFree(*scene.effect); }, 600), 600);
    EXPECT_GT(SECount(BattleEffect::DeathSE), 0);
}

}  // namespace
}  // namespace game::testing
