#pragma once
#include "battle/engine/Soldier.h"
#include "battle/rules/ICriticalHitReceiver.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// A side's base: a unit that stands at its end of the lane, never attacks, takes hits by a rule of
// its own, shows its HP as a coloured number, shakes when hit and reports its fall.
class SoldiersBase : public Soldier, public ICriticalHitReceiver {
    ENGINE_COMPONENT(SoldiersBase)

    SoldiersBase() = default;
    // A clone takes the template's values; its handlers and figure are its own.
    SoldiersBase(const SoldiersBase& other);

    // Template values. `root` and `hpText` are the ones set here or, when none is, the child named
    // "Root" and the first text label under the base.
    float baseCollisionOffsetX = 0;
    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Text> hpText;
    engine::Color hpTextColorMax = engine::Color::white();
    engine::Color hpTextColorLessThan100Percent = engine::Color::white();
    engine::Color hpTextColor50PercentOrLess = engine::Color::white();
    engine::Color hpTextColor10PercentOrLess = engine::Color::white();
    float shakeMinX = 0;
    float shakeMaxX = 0.1f;
    float shakeStaySeconds = 1;

    void Initialize(bool isFollower, engine::Vector3 position, engine::GameObject* baseObject);
    // The sniper's bullet deals 0; a hit of no battle unit its power; otherwise the power (doubled by
    // the attacker's critical roll) plus the attacker's buff.
    int CalculateDamage(const AttackData& attackData) override;
    // The shake, then the engine's step.
    const std::vector<AttackData>& UpdateSoldier(float deltaTime) override;
    void RefreshHPText();
    // After every hit: the fall at 0 HP, the HP text, the hit sound and the shake.
    void HPChanged(Soldier* soldier);
    void Shake();

    bool DidReceiveCritical() const override { return didReceiveCritical; }
    void SetDidReceiveCritical(bool value) { didReceiveCritical = value; }
    bool IsShaking() const { return isShaking; }
    engine::GameObject* BaseObject() const { return baseObject.Get(); }
    bool IsFollowerBase() const { return isFollower; }

    engine::Event<SoldiersBase*> OnDeath;

private:
    engine::Ref<engine::GameObject> baseObject;
    bool isFollower = false;
    bool isShaking = false;
    float elapsedShakingTime = 0;
    engine::Vector3 baseObjectDefaultPosition;
    bool didReceiveCritical = false;
    int damageSubscription = 0;
};

}  // namespace game
