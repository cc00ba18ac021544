/*
 * Runs the cannon's cycle of charge, shot and hit. Battle steps add to the charge, Fire empties it
 * and starts the shot's clip, and the clip's event comes back through the subscription to deliver
 * the attack and end the firing state. Initialize supplies the receiver, and BattleBegan the
 * soldier manager without which a hit adds no attack.
 */
#include "battle/rules/Cannon.h"

#include <limits>
#include <string>

#include "battle/engine/AttackData.h"
#include "battle/engine/Battle.h"
#include "battle/engine/SoldierManager.h"
#include "battle/rules/AttributeData.h"
#include "battle/rules/BattleSound.h"
#include "battle/scene/AnimationEventReceiver.h"
#include "engine/GameObject.h"
#include "engine/LegacyAnimation.h"

namespace game {

// The subscribed callback holds this object's pointer, so it must be gone before the object is.
Cannon::~Cannon() { Unsubscribe(); }

void Cannon::Unsubscribe() {
    // The receiver is a scene object that may outlive this battle's module.
    if (AnimationEventReceiver* receiver = animationEventReceiver.Get(); receiver && receiveSubscription != 0)
        receiver->OnReceive.Remove(receiveSubscription);
    // Zero stands for no subscription, so a repeated call removes nothing twice.
    receiveSubscription = 0;
}

void Cannon::Initialize(int power_, float cooldownSeconds_, AnimationEventReceiver* receiver,
                        engine::GameObject* groundEffect_) {
    // Comes before the receiver is replaced, since the old callback can be removed only through
    // the old receiver.
    Unsubscribe();
    power = power_;
    cooldownSeconds = cooldownSeconds_;
    animationEventReceiver = receiver;
    groundEffect = groundEffect_;
    if (receiver)
        receiveSubscription =
            receiver->OnReceive.Add([this](const std::string& eventName) { OnReceiveAnimationEvent(eventName); });
    if (groundEffect_) groundEffect_->SetActive(false);
    cooldownElapsedSeconds = 0;
    isFiring = false;
}

bool Cannon::CanFire() const { return !isFiring && cooldownElapsedSeconds / cooldownSeconds >= 1; }

float Cannon::WaitingProgress() const { return cooldownElapsedSeconds / cooldownSeconds; }

void Cannon::Fire() {
    BattleSound::PlaySE(kFireSE);
    if (AnimationEventReceiver* receiver = animationEventReceiver.Get()) {
        receiver->gameObject()->SetActive(true);
        if (engine::Animation* animation = receiver->Target()) {
            // From the start, also when the object's activation has already started the clip.
            animation->Stop();
            animation->Play();
        }
    }
    // The next charge counts from the shot and not from the hit, so the clip's running time is
    // part of the cooldown.
    cooldownElapsedSeconds = 0;
    isFiring = true;
}

void Cannon::WaitImmediately() { cooldownElapsedSeconds = cooldownSeconds; }

void Cannon::UpdateBattleModule(float deltaTime) {
    // With a cooldown of 10 s the charge stops growing once it reaches 10, unless a shot is still
    // running.
    if (isFiring || cooldownElapsedSeconds / cooldownSeconds < 1) cooldownElapsedSeconds += deltaTime;
}

void Cannon::ReceiveBattleModuleEvent(Battle* battle, BattleModuleEvent e) {
    if (e == BattleModuleEvent::BattleBegan && battle) soldierManager = battle->GetModule<SoldierManager>();
}

void Cannon::OnReceiveAnimationEvent(const std::string& eventName) {
    if (eventName != kHitEventName) return;
    if (soldierManager) {
        AttackData attackData;
        // The range spans all finite floats, so a unit's position does not matter.
        attackData.rangePositionX =
            Range(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
        attackData.power = power;
        // No limit on the number of units struck; a limit would spare some of them.
        attackData.maxHitCount = -1;
        attackData.targetAttributeFlags = kAllButBases;
        attackData.flags = ToInt(AttackDataFlags::Cannon);
        attackData.attackIndex = 0;
        soldierManager->AddAttackData(attackData, true);
    }
    // Hidden until the next Fire, which activates it again before playing.
    if (AnimationEventReceiver* receiver = animationEventReceiver.Get()) receiver->gameObject()->SetActive(false);
    if (engine::GameObject* effect = groundEffect.Get()) {
        // Switched off first because activating an object that is already active changes nothing,
        // and the effect of an earlier shot may still be on.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    BattleSound::PlaySE(kHitSE);
    isFiring = false;
}

}  // namespace game
