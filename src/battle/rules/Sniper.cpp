/*
 * Runs a two-phase timer that alternates between waiting for a cooldown and waiting for the hit
 * moment of an attack. Both phases count in elapsedSeconds, which returns to 0 at each change.
 * Initialize takes the hit time and muzzle position from the figure's data; UpdateBattleModule
 * then drives the phases and raises OnFire, while the animation only follows along.
 */
#include "battle/rules/Sniper.h"

#include <string>

#include "battle/rules/BattleSound.h"
#include "engine/GameObject.h"
#include "engine/Skeleton.h"
#include "engine/Transform.h"
#include "framework/SkeletonPlayer.h"

namespace game {

void Sniper::Initialize(SkeletonPlayer* player, float attackCooldownSeconds_, std::function<bool()> canFireCallback) {
    skeletonPlayer = player;
    attackCooldownSeconds = attackCooldownSeconds_;
    // An empty callback is replaced by one answering false, because the update calls it without
    // testing it.
    CanFireCallback = canFireCallback ? std::move(canFireCallback) : [] { return false; };
    isAttacking = false;
    elapsedSeconds = 0;
    attackHitSeconds = 0;
    bulletFirePosition = engine::Vector3();
    if (!player) return;
    player->Initialize();
    // The first matching event in list order wins: with "Jump" at 0.1 and "Hit_Shot" at 0.3, the
    // hit time becomes 0.3.
    for (const SkeletonPlayer::AnimationEventData& e : player->AnimationEvents()) {
        if (e.EventName().rfind(kHitEventPrefix, 0) == 0) {
            attackHitSeconds = e.Time();
            break;
        }
    }
    engine::Vector3 local = player->transform()->localPosition;
    float x = local.x, y = local.y;
    // Bone coordinates are added unscaled: a figure at (2, 0) with its bone at (10, 30) gives (12,
    // 30, 0).
    if (engine::Bone* bone = player->FindBone(kBulletBoneName)) {
        x = local.x + bone->x();
        y = local.y + bone->y();
    }
    bulletFirePosition = engine::Vector3(x, y, 0);
}

SkeletonPlayer* Sniper::Player() const { return skeletonPlayer.Get(); }

void Sniper::SetSniperEnabled(bool enabled) {
    SetModuleEnabled(enabled);
    if (enabled) ResetSniper();
    if (SkeletonPlayer* player = skeletonPlayer.Get()) player->gameObject()->SetActive(enabled);
}

void Sniper::ResetSniper() {
    if (SkeletonPlayer* player = skeletonPlayer.Get(); player && player->HasInitialized())
        player->SetAnimation(kWaitAnimationName, true);
    isAttacking = false;
    elapsedSeconds = 0;
}

void Sniper::UpdateBattleModule(float deltaTime) {
    elapsedSeconds += deltaTime;
    if (isAttacking) {
        if (elapsedSeconds >= attackHitSeconds) {
            // The state is cleared before the event, so handlers see a waiting sniper. The next
            // cooldown therefore counts from the shot, not from the end of the animation.
            elapsedSeconds = 0;
            isAttacking = false;
            OnFire.Invoke(bulletFirePosition);
        }
        return;
    }
    // While the callback refuses, the time keeps growing, so the attack starts on the first update
    // that gets a yes.
    if (elapsedSeconds >= attackCooldownSeconds && CanFireCallback()) {
        elapsedSeconds = 0;
        isAttacking = true;
        BattleSound::PlaySE(kAttackSE);
        SkeletonPlayer* player = skeletonPlayer.Get();
        // Without a ready figure only the animation is skipped; the attack is already under way
        // and still fires.
        if (!player || !player->HasInitialized()) return;
        // The callbacks hold the figure, not the module: the figure is a scene object that may
        // outlive this battle's module, and it calls back only while it lives.
        player->SetAnimation(
            kAttackAnimationName, false, [player] { player->SetAnimation(kWaitAnimationName, true); },
            [](const std::string& eventName) {
                if (eventName == kJumpEventName) BattleSound::PlaySE(kJumpSE);
            });
    }
}

}  // namespace game
