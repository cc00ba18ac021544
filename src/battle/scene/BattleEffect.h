#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "battle/scene/SoldierEffect.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "framework/ComponentBase.h"

namespace game {

class BattleSoldier;
class Soldier;

// The fixed pools of a battle's unit effects (hit, critical hit, dispatch, death with drops,
// reincarnation, wicked play), made once from the templates when the battle scene is initialised.
// A play takes a free effect of its pool (an inactive one) and the effect goes back by hiding
// itself when it has finished; a pool never grows. Every playing effect advances with the battle's
// scaled frame time.
class BattleEffect : public ComponentBase {
    ENGINE_COMPONENT(BattleEffect)

    // Templates and pool sizes, set in the scene.
    engine::Ref<SoldierHitEffect> hitEffectTemplate;
    int hitEffectSpawnCount = 0;
    engine::Ref<SoldierHitEffect> hitCriticalEffectTemplate;
    int hitCriticalEffectSpawnCount = 0;
    engine::Ref<SoldierDispatchEffect> dispatchEffectTemplate;
    int dispatchEffectSpawnCount = 0;
    engine::Ref<SoldierDeathEffect> deathEffectTemplate;
    int deathEffectSpawnCount = 0;
    int dropRewardEffectSpawnCount = 0;
    engine::Ref<SoldierReincarnateEffect> reincarnateEffectTemplate;
    int reincarnateEffectSpawnCount = 0;
    engine::Ref<SoldierWickedPlayEffect> wickedPlayEffectTemplate;
    int wickedPlayEffectSpawnCount = 0;

    // Once: the six pools in the order hit, critical hit, dispatch, death, reincarnation, wicked play.
    void Initialize();
    // Each frame with the battle's scaled frame time: every playing effect, in creation order.
    void UpdateEffects(float deltaTime);

    // The critical pool when the unit's last hit was critical (sound 39, even with no free effect),
    // else the hit pool; at the unit's collision x on the ground line.
    void PlayHit(Soldier* soldier);
    // A free dispatch effect that knows the setting's dispatch effect id, at the unit.
    void PlayDispatch(BattleSoldier* soldier);
    // A free death effect that knows the setting's death effect id, at the unit, with sound 12.
    void PlayDeath(BattleSoldier* soldier, const std::vector<std::shared_ptr<const engine::Sprite>>* dropRewardSprites,
                   const std::vector<std::string>* seRequestNames, bool isMoneyUpgrade);
    // A free reincarnation effect at the unit's collision x on the ground line, with sound 41.
    void PlayReincarnate(Soldier* soldier);
    // A free wicked-play effect of that id at (collision x, unit y, unit z), with sound 42.
    void PlayWickedPlay(Soldier* soldier, int wickedPlayEffectID);

    const std::vector<engine::Ref<SoldierEffect>>& Effects() const { return effects; }
    const std::vector<engine::Ref<SoldierHitEffect>>& HitEffects() const { return hitEffects; }
    const std::vector<engine::Ref<SoldierHitEffect>>& HitCriticalEffects() const { return hitCriticalEffects; }
    const std::vector<engine::Ref<SoldierDispatchEffect>>& DispatchEffects() const { return dispatchEffects; }
    const std::vector<engine::Ref<SoldierDeathEffect>>& DeathEffects() const { return deathEffects; }
    const std::vector<engine::Ref<SoldierReincarnateEffect>>& ReincarnateEffects() const { return reincarnateEffects; }
    const std::vector<engine::Ref<SoldierWickedPlayEffect>>& WickedPlayEffects() const { return wickedPlayEffects; }

    // Makes the pool: under a new object "<template name>Root", spawnCount inactive clones of the
    // template, each handed to onCreation and appended to the pool and to every effect's list.
    template <class T>
    void SpawnEffects(int spawnCount, T* effectTemplate, std::vector<engine::Ref<T>>& list,
                      const std::function<void(T*)>& onCreation);
    // The first inactive effect of the list, or null.
    template <class T>
    static T* GetUnusedEffect(const std::vector<engine::Ref<T>>& list);

    // The sound numbers of the plays.
    static constexpr int CriticalHitSE = 39;
    static constexpr int DeathSE = 12;
    static constexpr int ReincarnateSE = 41;
    static constexpr int WickedPlaySE = 42;

private:
    engine::GameObject* CreatePoolRoot(const std::string& templateName);

    std::vector<engine::Ref<SoldierEffect>> effects;
    std::vector<engine::Ref<SoldierHitEffect>> hitEffects;
    std::vector<engine::Ref<SoldierHitEffect>> hitCriticalEffects;
    std::vector<engine::Ref<SoldierDispatchEffect>> dispatchEffects;
    std::vector<engine::Ref<SoldierDeathEffect>> deathEffects;
    std::vector<engine::Ref<SoldierReincarnateEffect>> reincarnateEffects;
    std::vector<engine::Ref<SoldierWickedPlayEffect>> wickedPlayEffects;
};

template <class T>
void BattleEffect::SpawnEffects(int spawnCount, T* effectTemplate, std::vector<engine::Ref<T>>& list,
                                const std::function<void(T*)>& onCreation) {
    if (!effectTemplate) return;
    engine::GameObject* root = CreatePoolRoot(effectTemplate->gameObject()->name);
    for (int i = 0; i < spawnCount; ++i) {
        engine::GameObject* clone = engine::Instantiate(effectTemplate->gameObject(), root->transform());
        clone->SetActive(false);
        T* effect = clone->template GetComponent<T>();
        if (!effect) continue;
        if (onCreation) onCreation(effect);
        list.emplace_back(effect);
        effects.emplace_back(effect);
    }
}

template <class T>
T* BattleEffect::GetUnusedEffect(const std::vector<engine::Ref<T>>& list) {
    for (const engine::Ref<T>& effect : list)
        if (effect && !effect->gameObject()->activeSelf()) return effect.Get();
    return nullptr;
}

// A template field of the scene's data: the resource path of an effect template, whose root
// carries the effect.
void from_json(const nlohmann::json& j, engine::Ref<SoldierHitEffect>& effect);
void from_json(const nlohmann::json& j, engine::Ref<SoldierDispatchEffect>& effect);
void from_json(const nlohmann::json& j, engine::Ref<SoldierDeathEffect>& effect);
void from_json(const nlohmann::json& j, engine::Ref<SoldierReincarnateEffect>& effect);
void from_json(const nlohmann::json& j, engine::Ref<SoldierWickedPlayEffect>& effect);

}  // namespace game
