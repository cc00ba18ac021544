/*
 * Runs a unit through its life on the lane. Prepare starts the life; each UpdateSoldier then
 * advances the timers, does the work of the present status and returns the hits that fell due.
 * Damage lowers HP and may start a knockback, which delays death until it ends. Moves go through
 * SetPosition, which keeps the transform, the cached position, the collision point and the world
 * ranges in step and counts the change for the manager.
 */
#include "battle/engine/Soldier.h"

#include <algorithm>

#include "battle/engine/SoldierManager.h"
#include "engine/GameObject.h"
#include "engine/TextFormat.h"
#include "engine/Transform.h"

namespace game {
namespace {
// Facing left mirrors a range and swaps its ends: 1 to 3 from collision point 10 gives 9 and 7,
// stored as 7 to 9. InRange relies on min being the lower end.
Range Ordered(float a, float b) { return a <= b ? Range(a, b) : Range(b, a); }
}  // namespace

const char* SoldierStatusName(SoldierStatus status) {
    switch (status) {
        case SoldierStatus::Staying: return "Staying";
        case SoldierStatus::Moving: return "Moving";
        case SoldierStatus::Attacking: return "Attacking";
        case SoldierStatus::Knockbacking: return "Knockbacking";
        case SoldierStatus::Dead: return "Dead";
        case SoldierStatus::Hiding: return "Hiding";
    }
    return "";
}

Soldier::~Soldier() {
    if (manager.value) manager.value->ForgetSoldier(this);
}

void Soldier::SetAttackSchedules(const std::vector<AttackSchedule>& value) {
    attackSchedules.reserve(kUsualListRoom);
    attackSchedules.assign(value.begin(), value.end());
    // Room for every schedule to fall due in the same step without the list growing.
    attackDataList.reserve(std::max(kUsualListRoom, attackSchedules.size()));
}

void Soldier::Prepare(bool isFollower_, Range movablePositionXRange_) {
    id = nextSoldierID;
    nextSoldierID += 1;
    onLane.value = true;
    isFollower = isFollower_;
    cachedPosition = transform()->position();
    // Set directly, so that the change to Moving is a real one even if the last life ended in
    // Moving. SwitchStatus then clears the status time and schedule index, and handlers hear
    // Staying to Moving.
    status = SoldierStatus::Staying;
    ChangeStatus(SoldierStatus::Moving);
    knockbackIndex = 0;
    isIgnoring = false;
    attackDataList.clear();
    attackDataList.reserve(attackSchedules.size());
    movablePositionXRange = movablePositionXRange_;
    // Finishes the cooldown, so the unit can attack as soon as a target is in reach.
    cooldown.Elapse(cooldown.RequiredTime());
    cooldownTimeScale = 1;
    moveTimeScale = 1;
    // The collision point of this life, so that the ranges hold before the unit first moves.
    collisionPositionX = cachedPosition.x + collisionOffsetX;
    if (manager.value) ++manager.value->layoutChanges;
    UpdateRangePositionX();
    if (!knockbackPlayer) knockbackPlayer = gameObject()->AddComponent<SoldierKnockbackPlayer>();
    // The player gets the opposite of the walking direction: a unit that walks right is knocked to
    // the left.
    knockbackPlayer->SetGotoLeft(directionScale > 0);
    OnDispatch.Invoke(this);
}

const std::vector<AttackData>& Soldier::UpdateSoldier(float deltaTime) {
    // Checked before the switch, so that a knockback whose player has stopped ends now and this
    // step already runs as Staying or Dead. A missing player counts as stopped.
    if (status == SoldierStatus::Knockbacking && !(knockbackPlayer && knockbackPlayer->IsPlaying())) FinishKnockback();
    cooldown.Elapse(cooldownTimeScale * deltaTime);
    float previous = statusTime;
    statusTime += deltaTime;
    attackDataList.clear();
    switch (status) {
        case SoldierStatus::Knockbacking:
            UpdateKnockback(deltaTime);
            break;
        case SoldierStatus::Attacking:
            while (attackScheduleIndex < static_cast<int>(attackSchedules.size())) {
                const AttackSchedule schedule = attackSchedules[static_cast<size_t>(attackScheduleIndex)];
                // A hit is due when its time lies in (previous, statusTime], so it falls in
                // exactly one step: time 0.5 fires in the step from 0.4 to 0.6 and not in the
                // next. Times must be above 0 and in ascending order, because the first schedule
                // that is not due stops the loop.
                if (!(previous < schedule.time && schedule.time <= statusTime)) break;
                // The cooldown restarts with the last hit; an attack cut short before it does not
                // restart the cooldown.
                if (attackScheduleIndex == static_cast<int>(attackSchedules.size()) - 1) cooldown.Reset();
                attackDataList.push_back(
                    CreateAttackData(schedule.rangeOffset, schedule.power, schedule.maxHitCount, schedule.flags));
                OnAttack.Invoke(this, attackScheduleIndex);
                // Moves on last, because CreateAttackData writes the index into the hit and
                // OnAttack passes it on.
                attackScheduleIndex += 1;
            }
            break;
        case SoldierStatus::Moving: {
            float distance = moveTimeScale * deltaTime * moveSpeedPerSeconds * directionScale;
            SetPosition(cachedPosition.x + distance, cachedPosition.y);
            break;
        }
        case SoldierStatus::Staying:
        case SoldierStatus::Dead:
        case SoldierStatus::Hiding:
            break;
    }
    return attackDataList;
}

// Schedule times count from here, so the index and the status time restart together. Both are set
// before the event, and handlers see the new status in place.
void Soldier::SwitchStatus(SoldierStatus newStatus) {
    SoldierStatus old = status;
    attackScheduleIndex = 0;
    status = newStatus;
    statusTime = 0;
    OnStatusChanged.Invoke(this, old, newStatus);
}

// A rival in attack range is decided on first, and one that the unit cannot target still makes it
// stand: bits 2 against target flags 1 share nothing, so it stays. The present status is not
// looked at, so a call during a knockback would replace Knockbacking.
void Soldier::NoticeAttackTargetExists(int detected, int attackTarget) {
    if (attackTarget != 0) {
        bool attackable = cooldown.IsFinished() && (attackTarget & attackTargetAttributeFlags) != 0;
        ChangeStatus(attackable ? SoldierStatus::Attacking : SoldierStatus::Staying);
    } else if (detected == 0) {
        ChangeStatus(movableOnCooldown || cooldown.IsFinished() ? SoldierStatus::Moving : SoldierStatus::Staying);
    } else {
        ChangeStatus(SoldierStatus::Staying);
    }
}

void Soldier::ReduceHP(int value) { hp = std::max(0, hp - value); }

// HP falls first because ShouldKnockback compares the thresholds with the new value. If a
// knockback starts or is running, a unit at 0 HP is left in it, and FinishKnockback turns it to
// Dead.
void Soldier::ApplyDamage(const AttackData& attackData, int damage, bool knockback) {
    hp = std::max(0, hp - damage);
    if (attackData.power > 0 && knockback && ShouldKnockback()) PlayKnockback(attackData);
    OnDamage.Invoke(this, attackData);
    if (hp <= 0 && status != SoldierStatus::Knockbacking) ChangeStatus(SoldierStatus::Dead);
}

void Soldier::Damage(const AttackData& attackData, bool knockback) {
    ApplyDamage(attackData, CalculateDamage(attackData), knockback);
}

void Soldier::Kill(bool knockback) {
    AttackData attackData;
    attackData.power = maxHP;
    // Passes maxHP directly, so an override of CalculateDamage cannot reduce it.
    ApplyDamage(attackData, maxHP, knockback);
}

int Soldier::CalculateDamage(const AttackData& attackData) { return attackData.power; }

// Not a plain query: it uses up the thresholds that HP has reached, so call it once per hit. With
// thresholds 70 and 30, a fall from 100 to 60 passes the first and a later fall to 20 the second;
// a fall straight to 20 passes both but gives one knockback. During a knockback the index stays,
// and thresholds reached then count at the next hit after it.
bool Soldier::ShouldKnockback() {
    if (status == SoldierStatus::Knockbacking || !knockbackHPList) return false;
    const std::vector<int>& list = *knockbackHPList;
    int before = knockbackIndex;
    while (knockbackIndex < static_cast<int>(list.size()) && list[static_cast<size_t>(knockbackIndex)] >= hp)
        knockbackIndex += 1;
    return knockbackIndex > before;
}

void Soldier::PlayKnockback(const AttackData& attackData) {
    if (!knockbackFunc.value) return;
    // The function may return null for no knockback; the threshold is used up all the same.
    if (std::shared_ptr<const SoldierKnockback> knockback = knockbackFunc.value(this, attackData))
        PlayKnockback(std::move(knockback));
}

void Soldier::PlayKnockback(std::shared_ptr<const SoldierKnockback> knockback) {
    isIgnoring = true;
    if (!knockbackPlayer) knockbackPlayer = gameObject()->AddComponent<SoldierKnockbackPlayer>();
    // Started before the status changes, so that OnStatusChanged handlers find the player already
    // set up.
    knockbackPlayer->PlayKnockback(cachedPosition, std::move(knockback));
    ChangeStatus(SoldierStatus::Knockbacking);
}

void Soldier::UpdateKnockback(float deltaTime) {
    if (!knockbackPlayer) return;
    engine::Vector3 position = knockbackPlayer->UpdateKnockback(deltaTime);
    // On the lane, SetPosition takes z from cachedPosition, so the knockback's z gets through only
    // by this assignment. SetPosition then limits x to the movable range.
    cachedPosition = position;
    SetPosition(position.x, position.y);
}

void Soldier::FinishKnockback() {
    // The player is stopped as well, so that a knockback cut short by ResetStatus does not carry on
    // from its old start with the next one.
    if (knockbackPlayer) knockbackPlayer->StopKnockback();
    ChangeStatus(hp <= 0 ? SoldierStatus::Dead : SoldierStatus::Staying);
    isIgnoring = false;
}

void Soldier::SetPosition(float x, float y) {
    if (!onLane.value) {
        // Not on the lane: no movable range applies yet, and the last life's is no longer the unit's.
        engine::Vector3 at(x, y, transform()->position().z);
        transform()->SetPosition(at);
        cachedPosition = at;
        collisionPositionX = x + collisionOffsetX;
        if (manager.value) ++manager.value->layoutChanges;
        UpdateRangePositionX();
        return;
    }
    float collision = x + collisionOffsetX;
    // The limits hold for the collision point, not the unit's own x. With offset 0.5 and range 0
    // to 10, x 9.8 puts the point at 10.3; it is cut to 10 and the unit stands at 9.5.
    if (collision < movablePositionXRange.min) collision = movablePositionXRange.min;
    if (collision > movablePositionXRange.max) collision = movablePositionXRange.max;
    float unitX = collision - collisionOffsetX;
    cachedPosition = engine::Vector3(unitX, y, cachedPosition.z);
    transform()->SetPosition(cachedPosition);
    collisionPositionX = unitX + collisionOffsetX;
    if (manager.value) ++manager.value->layoutChanges;
    UpdateRangePositionX();
}

// The setters for direction, offset and ranges only store their value. The world ranges follow at
// the next SetPosition or Prepare, and a new offset reaches collisionPositionX there too.
void Soldier::UpdateRangePositionX() {
    detectablePositionXRange = Ordered(collisionPositionX + directionScale * detectableRange.min,
                                       collisionPositionX + directionScale * detectableRange.max);
    attackPositionXRange = Ordered(collisionPositionX + directionScale * attackRange.min,
                                   collisionPositionX + directionScale * attackRange.max);
}

void Soldier::Move(float deltaTime) {
    // Unlike the walk in UpdateSoldier, this leaves moveTimeScale out.
    float distance = moveSpeedPerSeconds * deltaTime * directionScale;
    SetPosition(cachedPosition.x + distance, cachedPosition.y);
}

bool Soldier::InRange(Range attackRangePositionX) const {
    return attackRangePositionX.min <= collisionPositionX && collisionPositionX <= attackRangePositionX.max;
}

AttackData Soldier::CreateAttackData(Range rangeOffset, int power, int maxHitCount, int flag) {
    AttackData attackData;
    // Fixed in world positions at the moment of the hit, so the area does not follow the unit
    // afterwards.
    attackData.rangePositionX = Ordered(collisionPositionX + directionScale * rangeOffset.min,
                                        collisionPositionX + directionScale * rangeOffset.max);
    attackData.power = power;
    attackData.maxHitCount = maxHitCount;
    attackData.flags = flag;
    attackData.targetAttributeFlags = attackTargetAttributeFlags;
    attackData.attackIndex = attackScheduleIndex;
    attackData.owner = this;
    return attackData;
}

void Soldier::FinishAttacking() {
    if (status == SoldierStatus::Attacking) ChangeStatus(SoldierStatus::Staying);
}

void Soldier::ResetStatus() {
    // A unit at 0 HP passes through Dead here before Staying, and handlers hear both changes.
    if (status == SoldierStatus::Knockbacking) FinishKnockback();
    ChangeStatus(SoldierStatus::Staying);
    isIgnoring = false;
}

void Soldier::Hide() {
    if (status == SoldierStatus::Hiding) return;
    // The status changes before the object is switched off, so handlers still run on an active
    // object. In CancelHiding they run while it is still inactive.
    ChangeStatus(SoldierStatus::Hiding);
    gameObject()->SetActive(false);
}

void Soldier::CancelHiding() {
    if (status != SoldierStatus::Hiding) return;
    ChangeStatus(SoldierStatus::Moving);
    gameObject()->SetActive(true);
}

// CT is the cooldown time left, not adjusted for cooldownTimeScale.
std::string Soldier::DebugInformationString() const {
    return engine::Format("HP={0}/{1}\nCT={2:00.00}\nSTATUS={3}", hp, maxHP,
                          cooldown.RequiredTime() - cooldown.ElapsedTime(), SoldierStatusName(status));
}

}  // namespace game
