/*
 * Adapts the battle soldier to the special's troop. Initialize wires the events once,
 * PrepareDispatching sets up each dispatch, and death leads from hidden figures through the
 * vanishing effect to OnFinishDeadEffects. Since no attack animation exists, a single schedule
 * entry fires the hit and the attack event itself closes the attack.
 */
#include "battle/rules/HyakkiSoldier.h"

#include "data/Enumerations.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/ParticleAliveness.h"
#include "framework/SkeletonPlayer.h"

namespace game {

void HyakkiSoldier::Initialize() {
    BattleSoldier::Initialize();
    if (engine::GameObject* figures = characterRoot.Get()) figures->SetActive(false);
    if (engine::GameObject* effect = deadEffectRoot.Get()) effect->SetActive(false);
    // Handlers are added and never removed here, so a second Initialize would make each of them
    // run twice.
    OnDeath.Add([this](BasicSoldier*) { PlayDeadEffect(); });
    OnAttack.Add([this](Soldier*, int) { FinishAttacking(); });
    skeletonPlayers.clear();
    // The argument true includes inactive objects, which is needed because the figures were hidden
    // just above.
    if (engine::GameObject* figures = characterRoot.Get())
        for (SkeletonPlayer* player : figures->GetComponentsInChildren<SkeletonPlayer>(true))
            skeletonPlayers.emplace_back(player);
    if (ParticleAliveness* aliveness = deadEffect.Get())
        aliveness->OnDead.Add([this](ParticleAliveness*) { FinishDeadEffect(); });
}

void HyakkiSoldier::PrepareDispatching(bool isFollower, engine::Vector3 position,
                                       std::shared_ptr<BattleSoldierSettings> settings_) {
    engine::Vector3 at(position.x + dispatchOffsetX, position.y, position.z);
    // The settings are moved away here, so the code below reads them through Settings() and not
    // from the parameter.
    BattleSoldier::PrepareDispatching(isFollower, at, std::move(settings_), fixedDispatchLine);
    for (const engine::Ref<SkeletonPlayer>& ref : skeletonPlayers) {
        SkeletonPlayer* player = ref.Get();
        if (!player) continue;
        player->Initialize();
        player->SetSortingLayer(kSortingLayerName, fixedDispatchLine + 1);
    }
    // Mirrors the mark for the other side: a local x of 0.5 gives 0.5 for a follower and -0.5 for
    // an enemy.
    float side = isFollower ? 1.0f : -1.0f;
    engine::Transform* mark = collision.Get();
    SetCollisionOffsetX(mark ? side * mark->localPosition.x : 0.0f);
    PlaceForDispatch(at);

    const BattleSoldierSettings& s = *Settings();
    AttackSchedule schedule;
    schedule.time = kAttackTime;
    schedule.rangeOffset = Range(s.minAttackRange, s.maxAttackRange);
    // Settings without attacks give a hit of power 0.
    schedule.power = s.attacks.empty() ? 0 : s.attacks.front().power;
    // One victim per attack, or no limit with the RangeAttack ability.
    schedule.maxHitCount = s.HasAbility(AbilityType::RangeAttack) ? -1 : 1;
    schedule.flags = 0;
    SetAttackSchedules({schedule});

    // Undoes what an earlier death left behind, when PlayDeadEffect hid the figures.
    if (engine::GameObject* figures = characterRoot.Get()) figures->SetActive(true);
    if (engine::GameObject* effect = deadEffectRoot.Get()) effect->SetActive(false);
}

void HyakkiSoldier::PlayDeadEffect() {
    if (engine::GameObject* figures = characterRoot.Get()) figures->SetActive(false);
    engine::GameObject* effect = deadEffectRoot.Get();
    if (effect) effect->SetActive(true);
    // Without an effect that can report its end there is nothing to wait for.
    if (!effect || !deadEffect) FinishDeadEffect();
}

void HyakkiSoldier::FinishDeadEffect() {
    // The effect is hidden before listeners hear of the end, so they receive a soldier with
    // nothing left showing.
    if (engine::GameObject* effect = deadEffectRoot.Get()) effect->SetActive(false);
    OnFinishDeadEffects.Invoke(this);
}

}  // namespace game
