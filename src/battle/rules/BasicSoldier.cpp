/*
 * Readies a soldier body for each of its dispatches. Initialize connects the status and knockback
 * callbacks to virtual methods, so a derived class changes the behaviour by overriding those. The
 * shorter PrepareDispatching picks a line and hands over to the longer one, which copies the
 * settings into the base soldier and then places the body.
 */
#include "battle/rules/BasicSoldier.h"

#include "battle/engine/BattleRandom.h"
#include "engine/Transform.h"

namespace game {

void BasicSoldier::Initialize() {
    OnStatusChanged.Add([this](Soldier* soldier, SoldierStatus oldStatus, SoldierStatus newStatus) {
        StatusChanged(soldier, oldStatus, newStatus);
    });
    SetKnockbackFunc([this](Soldier* soldier, const AttackData& attackData) { return FindKnockback(soldier, attackData); });
}

void BasicSoldier::PrepareDispatching(bool isFollower, engine::Vector3 position,
                                      std::shared_ptr<BattleSoldierSettings> settings_) {
    int line = settings_->minDispatchLine;
    if (settings_->minDispatchLine != settings_->maxDispatchLine)
        line = BattleRandom::Range(settings_->minDispatchLine, settings_->maxDispatchLine);
    PrepareDispatching(isFollower, position, std::move(settings_), line);
}

void BasicSoldier::PrepareDispatching(bool isFollower, engine::Vector3 position,
                                      std::shared_ptr<BattleSoldierSettings> settings_, int line) {
    settings = std::move(settings_);
    dispatchLine = line;
    const BattleSoldierSettings& s = *settings;
    SetMaxHP(s.hp);
    SetHP(s.hp);
    // Written through one work list into the unit's own: a pooled body's next life allocates nothing.
    static std::vector<int> knockbackHPList;
    s.FillKnockbackHPList(knockbackHPList);
    AssignKnockbackHPList(knockbackHPList);
    SetMoveSpeedPerSeconds(s.moveDistancePerSecond);
    SetMovableOnCooldown(s.movableOnAttackCooldown);
    SetDetectableRange(Range(0, s.detectableDistance));
    SetAttackRange(Range(s.minAttackRange, s.maxAttackRange));
    Cooldown().SetRequiredTime(s.attackCooldownSeconds);
    SetGotoLeft(isFollower);
    SetAttributeFlags(s.attributeFlags);
    SetAttackTargetAttributeFlags(s.attackTargetAttributeFlags);
    // Placement needs the dispatchLine stored above, so it cannot move before that assignment.
    PlaceForDispatch(position);
}

void BasicSoldier::PlaceForDispatch(engine::Vector3 position) {
    engine::Transform* t = transform();
    float lineOffset = static_cast<float>(dispatchLine) * spaceYBetweenLine;
    t->SetPosition(engine::Vector3(position.x - CollisionOffsetX(), position.y - lineOffset, position.z));
    // A body scaled during its last life starts again at normal size.
    t->localScale = engine::Vector3::one();
}

void BasicSoldier::StatusChanged(Soldier*, SoldierStatus, SoldierStatus newStatus) {
    if (newStatus == SoldierStatus::Dead) OnDeath.Invoke(this);
}

std::shared_ptr<const SoldierKnockback> BasicSoldier::FindKnockback(Soldier*, const AttackData&) { return nullptr; }

}  // namespace game
