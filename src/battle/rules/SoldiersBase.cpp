/*
 * Implements a base as a soldier that reacts to damage instead of dealing it. Initialize places
 * it, attaches its figure and subscribes HPChanged to OnDamage; from then on a damage event leads
 * to the death report, HP label, sound and shake. The shake is a single displacement that
 * UpdateSoldier later undoes, so it lasts only as long as updates keep coming.
 */
#include "battle/rules/SoldiersBase.h"

#include <cmath>

#include "battle/engine/BattleRandom.h"
#include "battle/rules/AttributeData.h"
#include "battle/rules/BattleSoldier.h"
#include "battle/rules/BattleSound.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

// damageSubscription stays 0 in a clone, so the clone's Initialize adds a handler bound to itself;
// copying a non-zero value would skip that step.
SoldiersBase::SoldiersBase(const SoldiersBase& other)
    : Soldier(other),
      baseCollisionOffsetX(other.baseCollisionOffsetX),
      root(other.root),
      hpText(other.hpText),
      hpTextColorMax(other.hpTextColorMax),
      hpTextColorLessThan100Percent(other.hpTextColorLessThan100Percent),
      hpTextColor50PercentOrLess(other.hpTextColor50PercentOrLess),
      hpTextColor10PercentOrLess(other.hpTextColor10PercentOrLess),
      shakeMinX(other.shakeMinX),
      shakeMaxX(other.shakeMaxX),
      shakeStaySeconds(other.shakeStaySeconds) {}

void SoldiersBase::Initialize(bool isFollower_, engine::Vector3 position, engine::GameObject* baseObject_) {
    if (!root)
        if (engine::Transform* found = transform()->Find("Root")) root = found;
    if (!hpText) hpText = gameObject()->GetComponentInChildren<engine::Text>(true);
    transform()->SetPosition(position);
    transform()->localScale = engine::Vector3::one();
    isFollower = isFollower_;
    // Initialising again with the same figure keeps it; only a different previous figure is
    // destroyed, so the base owns what it was given.
    if (baseObject && baseObject.Get() != baseObject_) engine::Destroy(baseObject.Get());
    baseObject = baseObject_;
    engine::Transform* parent = root ? root.Get() : transform();
    if (baseObject_) {
        engine::Transform* figure = baseObject_->transform();
        figure->SetParent(parent, false);
        figure->localPosition = engine::Vector3::zero();
        figure->localScale = engine::Vector3::one();
    }
    baseObjectDefaultPosition = engine::Vector3::zero();
    float s = isFollower ? 1.0f : -1.0f;
    // The root shifts in opposite directions for the two sides: an offset of 0.5 gives x = -0.5
    // for the follower base and 0.5 for the other.
    if (root) root->localPosition = engine::Vector3(-s * baseCollisionOffsetX, 0, 0);
    SetGotoLeft(isFollower);
    // Subscribing just once keeps a repeated Initialize from running HPChanged twice per hit.
    if (damageSubscription == 0) damageSubscription = OnDamage.Add([this](Soldier* soldier, const AttackData&) { HPChanged(soldier); });
    SetAttributeFlags(ToInt(BattleSoldierAttribute::IsBase));
    isShaking = false;
    elapsedShakingTime = 0;
}

int SoldiersBase::CalculateDamage(const AttackData& attackData) {
    // Cleared before any return, so a critical from an earlier hit cannot carry over to this one.
    didReceiveCritical = false;
    if (attackData.HasFlag(ToInt(AttackDataFlags::Sniper))) return 0;
    auto* attacker = dynamic_cast<BattleSoldier*>(attackData.owner.Get());
    int power = attackData.power;
    if (!attacker) return power;
    const BattleSoldierSettings* settings = attacker->Settings();
    const BattleSoldierSettings::AbilitySettings* critical =
        settings ? settings->FindAbility(AbilityType::Critical) : nullptr;
    if (critical && attacker->Roll(critical->Arg(0), static_cast<int>(AbilityType::Critical))) {
        didReceiveCritical = true;
        // The buff is computed from the undoubled power: power 10 with a buff of 3 gives 23, not
        // 26.
        return 2 * power + attacker->GetBuffPower(power);
    }
    return power + attacker->GetBuffPower(power);
}

void SoldiersBase::HPChanged(Soldier*) {
    // The fall is reported before the label, sound and shake, so OnDeath handlers run while the
    // label still shows the previous HP.
    if (HP() == 0) OnDeath.Invoke(this);
    RefreshHPText();
    BattleSound::PlaySE(13);
    Shake();
}

void SoldiersBase::RefreshHPText() {
    engine::Text* text = hpText.Get();
    if (!text) return;
    // A maximum of 0 counts as share 0, which avoids the division and selects the lowest colour.
    float share = MaxHP() != 0 ? static_cast<float>(HP()) / static_cast<float>(MaxHP()) : 0.0f;
    // Tests run from the smallest share upwards, since 9 of 100 would also pass the test for 0.5.
    // Thus 100 of 100 takes the full colour, 49 the 50 percent one and 9 the 10 percent one.
    if (share == 1.0f)
        text->color = hpTextColorMax;
    else if (share < 0.1f)
        text->color = hpTextColor10PercentOrLess;
    else if (share < 0.5f)
        text->color = hpTextColor50PercentOrLess;
    else
        text->color = hpTextColorLessThan100Percent;
    text->SetText(std::to_string(HP()));
}

void SoldiersBase::Shake() {
    elapsedShakingTime = 0;
    isShaking = true;
    engine::GameObject* figure = baseObject.Get();
    // The offset is drawn even when there is no figure, so the number of random draws does not
    // depend on the visuals.
    float d = BattleRandom::Range(shakeMinX, shakeMaxX);
    float s = isFollower ? 1.0f : -1.0f;
    // The position is set, not added to, so a hit during a shake replaces the offset and restarts
    // the time without drifting.
    if (figure) figure->transform()->localPosition = engine::Vector3(d * s, 0, 0);
}

const std::vector<AttackData>& SoldiersBase::UpdateSoldier(float deltaTime) {
    if (isShaking) {
        elapsedShakingTime += deltaTime;
        // The figure stays displaced until the accumulated time reaches shakeStaySeconds, then
        // returns in one step.
        if (elapsedShakingTime >= shakeStaySeconds) {
            isShaking = false;
            if (engine::GameObject* figure = baseObject.Get()) figure->transform()->localPosition = baseObjectDefaultPosition;
        }
    }
    return Soldier::UpdateSoldier(deltaTime);
}

}  // namespace game
