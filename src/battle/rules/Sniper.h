#pragma once
#include <functional>

#include "battle/engine/BattleModule.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game {

class SkeletonPlayer;

// The sniper's figure as the battle holds it: its shot 0.3 s into its 0.6 s attack, the bullet leaving
// from its bone "_Bullet".
inline constexpr const char* kSniperFigureSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "_Bullet", "x": 10, "y": 30, "parent": "root"}],
  "events": {"Jump": {}, "Hit_Shot": {}},
  "animations": [
    {"name": "wait", "duration": 1.0},
    {"name": "attack", "duration": 0.6, "events": [
      {"time": 0.1, "name": "Jump"}, {"time": 0.3, "name": "Hit_Shot"}, {"time": 0.45, "name": "Jump"}]}
  ]})";

// The sniper item's figure on the player's side: it waits its cooldown, asks whether there is
// something to shoot at, plays its attack and, at the attack's hit time, reports the shot with
// the bullet's start position. The bullet itself is a unit the battle director launches.
class Sniper : public IBattleModule {
public:
    static constexpr const char* kHitEventPrefix = "Hit_";
    static constexpr const char* kJumpEventName = "Jump";
    static constexpr const char* kBulletBoneName = "_Bullet";
    static constexpr const char* kAttackAnimationName = "attack";
    static constexpr const char* kWaitAnimationName = "wait";
    static constexpr int kAttackSE = 51;
    static constexpr int kJumpSE = 50;

    Sniper() = default;
    Sniper(const Sniper&) = delete;
    Sniper& operator=(const Sniper&) = delete;

    bool ModuleEnabled() const override { return moduleEnabled; }
    void SetModuleEnabled(bool enabled) override { moduleEnabled = enabled; }

    // Initialises the figure with the data its renderer holds; the hit time is the time of the first
    // "Hit_" event of the data (0 without one), the bullet starts at the figure's local position
    // plus the bone "_Bullet".
    void Initialize(SkeletonPlayer* skeletonPlayer, float attackCooldownSeconds, std::function<bool()> canFireCallback);
    // Switches the module and shows the figure; switching on starts a full wait anew.
    void SetSniperEnabled(bool enabled);
    // The figure waits ("wait" in a loop), the wait counts from 0.
    void ResetSniper();

    void UpdateBattleModule(float deltaTime) override;
    void ReceiveBattleModuleEvent(Battle*, BattleModuleEvent) override {}

    SkeletonPlayer* Player() const;
    bool IsAttacking() const { return isAttacking; }
    float ElapsedSeconds() const { return elapsedSeconds; }
    float AttackHitSeconds() const { return attackHitSeconds; }
    float AttackCooldownSeconds() const { return attackCooldownSeconds; }
    engine::Vector3 BulletFirePosition() const { return bulletFirePosition; }

    // The shot, with the bullet's start position.
    engine::Event<engine::Vector3> OnFire;
    // Asked before each attack; answers false until Initialize sets it.
    std::function<bool()> CanFireCallback = [] { return false; };

private:
    engine::Ref<SkeletonPlayer> skeletonPlayer;
    bool isAttacking = false;
    float elapsedSeconds = 0;
    float attackHitSeconds = 0;
    float attackCooldownSeconds = 0;
    bool moduleEnabled = false;
    engine::Vector3 bulletFirePosition;
};

}  // namespace game
