#pragma once
#include "battle/engine/BattleModule.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class AnimationEventReceiver;
class SoldierManager;

// The player's cannon: charges over battle time and, when fired, plays its shot animation; the
// animation's event "Hit" strikes every enemy unit on the lane (never a base) with the cannon's
// power, each knocked back by its own pattern.
class Cannon : public IBattleModule {
public:
    static constexpr const char* kHitEventName = "Hit";
    static constexpr int kFireSE = 46;
    static constexpr int kHitSE = 20;

    Cannon() = default;
    ~Cannon() override;
    Cannon(const Cannon&) = delete;
    Cannon& operator=(const Cannon&) = delete;

    bool ModuleEnabled() const override { return moduleEnabled; }
    void SetModuleEnabled(bool enabled) override { moduleEnabled = enabled; }

    // Stores the values, listens to the receiver's events and hides the ground effect; no charge,
    // not firing.
    void Initialize(int power, float cooldownSeconds, AnimationEventReceiver* animationEventReceiver,
                    engine::GameObject* groundEffect);

    // Not firing and fully charged.
    bool CanFire() const;
    // The charge as a fraction; it may exceed 1 by less than one step.
    float WaitingProgress() const;
    // Plays the shot and starts the next charge; callers test CanFire first.
    void Fire();
    // Fully charged at once.
    void WaitImmediately();

    // Charges while firing or not yet charged.
    void UpdateBattleModule(float deltaTime) override;
    // At BattleBegan: the battle's soldier manager.
    void ReceiveBattleModuleEvent(Battle* battle, BattleModuleEvent e) override;

    bool IsFiring() const { return isFiring; }
    int Power() const { return power; }
    float CooldownElapsedSeconds() const { return cooldownElapsedSeconds; }
    float CooldownSeconds() const { return cooldownSeconds; }

private:
    void OnReceiveAnimationEvent(const std::string& eventName);
    void Unsubscribe();

    bool moduleEnabled = false;
    bool isFiring = false;
    int power = 0;
    float cooldownElapsedSeconds = 0;
    float cooldownSeconds = 0;
    engine::Ref<AnimationEventReceiver> animationEventReceiver;
    engine::Ref<engine::GameObject> groundEffect;
    SoldierManager* soldierManager = nullptr;  // a module of the same battle
    int receiveSubscription = 0;
};

}  // namespace game
