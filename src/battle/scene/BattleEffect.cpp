/*
 * Builds the effect pools and starts effects from them for units in battle. A clone is free while
 * its game object is inactive, and that state is all the bookkeeping there is: a play picks the
 * first free clone, prepares it if its kind needs an id, and starts it at a position taken from
 * the unit. UpdateEffects then advances whatever is playing through one list shared by all pools.
 * Initialize must have run before a play can find anything, and a play without a free effect is
 * dropped.
 */
#include "battle/scene/BattleEffect.h"

#include <nlohmann/json.hpp>

#include "battle/engine/Soldier.h"
#include "battle/rules/BattleSoldier.h"
#include "battle/rules/BattleSound.h"
#include "battle/rules/ICriticalHitReceiver.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Transform.h"

namespace game {
namespace {

// Reads a resource path and loads the template it names. A path that yields nothing throws with
// the path in the message, so wrong data shows when it is read and not as an effect missing in
// battle.
template <class T>
void LoadEffectTemplate(const nlohmann::json& j, engine::Ref<T>& effect) {
    effect = engine::Engine::Current().Get<engine::Resources>().Load<T>(j.get<std::string>());
    if (!effect) throw std::invalid_argument("no effect template " + j.get<std::string>());
}

// Height and depth are dropped: a unit with collision x 3.5 gives (3.5, 0, 0) however high it is.
engine::Vector3 GroundPosition(const Soldier* soldier) { return engine::Vector3(soldier->CollisionPositionX(), 0, 0); }

}  // namespace

// The root hangs under this object, and its local position and scale are reset so that it adds no
// offset or scaling of its own to the clones.
engine::GameObject* BattleEffect::CreatePoolRoot(const std::string& templateName) {
    engine::GameObject* root = engine::GameObject::Create(templateName + "Root", transform());
    root->transform()->localPosition = engine::Vector3::zero();
    root->transform()->localScale = engine::Vector3::one();
    return root;
}

// Reads the templates and counts once, so later changes to them have no effect. A null template
// makes no pool, and its plays then find nothing. A second call would append a second set of
// clones to the same lists.
void BattleEffect::Initialize() {
    SpawnEffects<SoldierHitEffect>(hitEffectSpawnCount, hitEffectTemplate.Get(), hitEffects,
                                   [](SoldierHitEffect* e) { e->Initialize(); });
    SpawnEffects<SoldierHitEffect>(hitCriticalEffectSpawnCount, hitCriticalEffectTemplate.Get(), hitCriticalEffects,
                                   [](SoldierHitEffect* e) { e->Initialize(); });
    SpawnEffects<SoldierDispatchEffect>(dispatchEffectSpawnCount, dispatchEffectTemplate.Get(), dispatchEffects,
                                        [](SoldierDispatchEffect* e) { e->Initialize(); });
    // The drop count applies per death effect: with 3 death effects and a drop count of 5, each of
    // the 3 is initialised with 5.
    SpawnEffects<SoldierDeathEffect>(deathEffectSpawnCount, deathEffectTemplate.Get(), deathEffects,
                                     [this](SoldierDeathEffect* e) { e->Initialize(dropRewardEffectSpawnCount); });
    SpawnEffects<SoldierReincarnateEffect>(reincarnateEffectSpawnCount, reincarnateEffectTemplate.Get(),
                                           reincarnateEffects, [](SoldierReincarnateEffect* e) { e->Initialize(); });
    SpawnEffects<SoldierWickedPlayEffect>(wickedPlayEffectSpawnCount, wickedPlayEffectTemplate.Get(), wickedPlayEffects,
                                          [](SoldierWickedPlayEffect* e) { e->Initialize(); });
}

void BattleEffect::UpdateEffects(float deltaTime) {
    // By index: an effect's update may play nothing new, but a finished one hides itself meanwhile.
    for (size_t i = 0; i < effects.size(); ++i) {
        // The list holds handles, so an effect destroyed in the meantime reads as null and is
        // skipped.
        SoldierEffect* effect = effects[i].Get();
        if (effect && effect->IsPlaying()) effect->UpdateEffect(deltaTime);
    }
}

void BattleEffect::PlayHit(Soldier* soldier) {
    if (!soldier) return;
    auto* receiver = dynamic_cast<ICriticalHitReceiver*>(soldier);
    // A unit that does not implement the receiver interface counts as hit normally.
    bool critical = receiver && receiver->DidReceiveCritical();
    if (critical) BattleSound::PlaySE(CriticalHitSE);
    // The pools do not stand in for each other: a critical hit with no free critical effect shows
    // none, even if normal ones are free.
    SoldierHitEffect* effect = GetUnusedEffect(critical ? hitCriticalEffects : hitEffects);
    if (!effect) return;
    effect->PlayEffect(GroundPosition(soldier));
}

void BattleEffect::PlayDispatch(BattleSoldier* soldier) {
    if (!soldier || !soldier->Settings()) return;
    int id = soldier->Settings()->dispatchEffectID;
    SoldierDispatchEffect* effect = nullptr;
    // GetUnusedEffect is not enough here, because the clone must be inactive and also know the id.
    // An id unknown to the pool plays nothing.
    for (const auto& candidate : dispatchEffects)
        if (candidate && !candidate->gameObject()->activeSelf() && candidate->ExistsEffect(id)) {
            effect = candidate.Get();
            break;
        }
    if (!effect) return;
    // The effect is given its id and unit before it is started.
    effect->PrepareEffect(id, soldier);
    effect->PlayEffect(soldier->transform()->position());
}

void BattleEffect::PlayDeath(BattleSoldier* soldier, const std::vector<std::shared_ptr<const engine::Sprite>>* dropRewardSprites,
                             const std::vector<std::string>* seRequestNames, bool isMoneyUpgrade) {
    if (!soldier || !soldier->Settings()) return;
    int id = soldier->Settings()->deadEffectID;
    SoldierDeathEffect* effect = nullptr;
    for (const auto& candidate : deathEffects)
        if (candidate && !candidate->gameObject()->activeSelf() && candidate->ExistsEffect(id)) {
            effect = candidate.Get();
            break;
        }
    if (!effect) return;
    effect->PrepareEffect(id, dropRewardSprites, seRequestNames, isMoneyUpgrade);
    effect->PlayEffect(soldier->transform()->position());
    // Reached just when an effect was found, so a death without a free effect is silent too,
    // unlike the critical hit sound.
    BattleSound::PlaySE(DeathSE);
}

void BattleEffect::PlayReincarnate(Soldier* soldier) {
    if (!soldier) return;
    SoldierReincarnateEffect* effect = GetUnusedEffect(reincarnateEffects);
    if (!effect) return;
    effect->PlayEffect(GroundPosition(soldier));
    BattleSound::PlaySE(ReincarnateSE);
}

void BattleEffect::PlayWickedPlay(Soldier* soldier, int wickedPlayEffectID) {
    if (!soldier) return;
    SoldierWickedPlayEffect* effect = nullptr;
    for (const auto& candidate : wickedPlayEffects)
        if (candidate && !candidate->gameObject()->activeSelf() && candidate->ExistsEffect(wickedPlayEffectID)) {
            effect = candidate.Get();
            break;
        }
    if (!effect) return;
    effect->PrepareEffect(wickedPlayEffectID, soldier->IsFollower());
    engine::Vector3 position = soldier->transform()->position();
    // With the unit at (2, 1, 5) and its collision x at 3, the effect plays at (3, 1, 5).
    effect->PlayEffect(engine::Vector3(soldier->CollisionPositionX(), position.y, position.z));
    BattleSound::PlaySE(WickedPlaySE);
}

// The JSON library finds these overloads by argument-dependent lookup through the effect type's
// namespace, so they must stay in this one. Each pooled effect type needs its own.
void from_json(const nlohmann::json& j, engine::Ref<SoldierHitEffect>& effect) { LoadEffectTemplate(j, effect); }
void from_json(const nlohmann::json& j, engine::Ref<SoldierDispatchEffect>& effect) { LoadEffectTemplate(j, effect); }
void from_json(const nlohmann::json& j, engine::Ref<SoldierDeathEffect>& effect) { LoadEffectTemplate(j, effect); }
void from_json(const nlohmann::json& j, engine::Ref<SoldierReincarnateEffect>& effect) { LoadEffectTemplate(j, effect); }
void from_json(const nlohmann::json& j, engine::Ref<SoldierWickedPlayEffect>& effect) { LoadEffectTemplate(j, effect); }

}  // namespace game
