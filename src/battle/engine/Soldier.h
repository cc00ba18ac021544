#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/engine/AttackData.h"
#include "battle/engine/Cooldown.h"
#include "battle/engine/Range.h"
#include "battle/engine/SoldierKnockback.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace game {

class SoldierManager;

enum class SoldierStatus : int32_t {
    Staying = 0,
    Moving = 1,
    Attacking = 2,
    Knockbacking = 3,
    Dead = 4,
    Hiding = 5,
};

const char* SoldierStatusName(SoldierStatus status);

namespace detail {
// A field that a clone of its component does not take over (handlers, links to other objects).
template <class T>
struct NotCloned {
    T value{};
    NotCloned() = default;
    NotCloned(const NotCloned&) {}
    NotCloned& operator=(const NotCloned&) { return *this; }
};
}  // namespace detail

// A unit on the lane: a follower, an enemy, a base or a bullet. It walks, plays its knockbacks,
// turns its due attack schedules into hits, takes hits and goes through its statuses; the soldier
// manager runs it once a step. The game's units derive from it.
class Soldier : public engine::Component {
    ENGINE_COMPONENT(Soldier)

    using SoldierStatus = game::SoldierStatus;

    // One hit of an attack.
    struct AttackSchedule {
        float time = 0;          // seconds after entering Attacking
        Range rangeOffset;       // hit area relative to the collision point, in the walking direction
        int power = 0;
        int maxHitCount = 0;
        int flags = 0;
    };

    using KnockbackFunction =
        std::function<std::shared_ptr<const SoldierKnockback>(Soldier* soldier, const AttackData& attackData)>;

    Soldier() = default;
    Soldier(const Soldier&) = default;
    ~Soldier() override;

    // Readies the unit for one life on the lane (called by the soldier manager at registration).
    void Prepare(bool isFollower, Range movablePositionXRange);

    // One step: knockback end, cooldown, status time, then the status's own work. The returned hits
    // stay valid until the unit's next step.
    virtual const std::vector<AttackData>& UpdateSoldier(float deltaTime);
    virtual void Kill(bool knockback);
    virtual void Damage(const AttackData& attackData, bool knockback);
    virtual int CalculateDamage(const AttackData& attackData);
    virtual std::string DebugInformationString() const;

    // Inline: most calls (every step's notice of the targets) leave the status as it is.
    void ChangeStatus(SoldierStatus newStatus) {
        if (newStatus != status) SwitchStatus(newStatus);
    }
    // The next status from the attribute bits of the rivals found in the detect range and in the
    // attack range.
    void NoticeAttackTargetExists(int detectedSoldierAttributeFlags, int attackTargetSoldierAttributeFlags);
    // HP - value, not below 0; nothing is raised.
    void ReduceHP(int value);

    bool ShouldKnockback();
    void PlayKnockback(const AttackData& attackData);
    void PlayKnockback(std::shared_ptr<const SoldierKnockback> knockback);
    void UpdateKnockback(float deltaTime);
    void FinishKnockback();
    void ResetKnockbackIndex() { knockbackIndex = 0; }

    // Moves the unit to x, y within its movable range. Before its life on the lane has begun (before
    // Prepare, or after the manager let it go) the unit has no range yet: it is put there as given,
    // and Prepare starts its life from there.
    void SetPosition(float x, float y);
    void Move(float deltaTime);
    void UpdateRangePositionX();
    bool InRange(Range attackRangePositionX) const;
    AttackData CreateAttackData(Range rangeOffset, int power, int maxHitCount, int flag);

    // From Attacking to Staying (the attack animation ended).
    void FinishAttacking();
    // Ends a running knockback, then Staying whatever the status, and no longer ignoring.
    void ResetStatus();
    void Hide();
    void CancelHiding();

    static int NextSoldierID() { return nextSoldierID; }
    static void SetNextSoldierID(int value) { nextSoldierID = value; }

    int ID() const { return id; }
    SoldierStatus Status() const { return status; }
    float StatusTime() const { return statusTime; }
    bool IsFollower() const { return isFollower; }
    int MaxHP() const { return maxHP; }
    void SetMaxHP(int value) { maxHP = value; }
    int HP() const { return hp; }
    void SetHP(int value) { hp = value; }
    // Thresholds in descending order; none: hits never knock the unit back.
    const std::optional<std::vector<int>>& KnockbackHPList() const { return knockbackHPList; }
    void SetKnockbackHPList(std::optional<std::vector<int>> value) { knockbackHPList = std::move(value); }
    // The thresholds copied into the list's own room (a pooled unit's next life allocates nothing).
    void AssignKnockbackHPList(const std::vector<int>& value) {
        if (!knockbackHPList) {
            knockbackHPList.emplace();
            knockbackHPList->reserve(kUsualListRoom);
        }
        knockbackHPList->assign(value.begin(), value.end());
    }
    int KnockbackIndex() const { return knockbackIndex; }
    float MoveSpeedPerSeconds() const { return moveSpeedPerSeconds; }
    void SetMoveSpeedPerSeconds(float value) { moveSpeedPerSeconds = value; }
    bool GotoLeft() const { return directionScale == -1; }
    void SetGotoLeft(bool value) { directionScale = value ? -1.0f : 1.0f; }
    float DirectionScale() const { return directionScale; }
    game::Cooldown& Cooldown() { return cooldown; }
    const game::Cooldown& Cooldown() const { return cooldown; }
    float CollisionOffsetX() const { return collisionOffsetX; }
    void SetCollisionOffsetX(float value) { collisionOffsetX = value; }
    float CollisionPositionX() const { return collisionPositionX; }
    Range DetectableRange() const { return detectableRange; }
    void SetDetectableRange(Range value) { detectableRange = value; }
    Range DetectablePositionXRange() const { return detectablePositionXRange; }
    Range AttackRange() const { return attackRange; }
    void SetAttackRange(Range value) { attackRange = value; }
    Range AttackPositionXRange() const { return attackPositionXRange; }
    const std::vector<AttackSchedule>& AttackSchedules() const { return attackSchedules; }
    // Copied into the list's own room, so that a pooled unit's next life allocates nothing.
    void SetAttackSchedules(const std::vector<AttackSchedule>& value);
    int AttackScheduleIndex() const { return attackScheduleIndex; }
    Range MovablePositionXRange() const { return movablePositionXRange; }
    void SetMovablePositionXRange(Range value) { movablePositionXRange = value; }
    const KnockbackFunction& KnockbackFunc() const { return knockbackFunc.value; }
    void SetKnockbackFunc(KnockbackFunction value) { knockbackFunc.value = std::move(value); }
    bool IsIgnoring() const { return isIgnoring; }
    void SetIsIgnoring(bool value) { isIgnoring = value; }
    SoldierKnockbackPlayer* KnockbackPlayer() const { return knockbackPlayer.Get(); }
    engine::Vector3 CachedPosition() const { return cachedPosition; }
    const std::vector<AttackData>& AttackDataList() const { return attackDataList; }
    int AttributeFlags() const { return attributeFlags; }
    void SetAttributeFlags(int value) { attributeFlags = value; }
    int AttackTargetAttributeFlags() const { return attackTargetAttributeFlags; }
    void SetAttackTargetAttributeFlags(int value) { attackTargetAttributeFlags = value; }
    float CooldownTimeScale() const { return cooldownTimeScale; }
    void SetCooldownTimeScale(float value) { cooldownTimeScale = value; }
    float MoveTimeScale() const { return moveTimeScale; }
    void SetMoveTimeScale(float value) { moveTimeScale = value; }
    bool MovableOnCooldown() const { return movableOnCooldown; }
    void SetMovableOnCooldown(bool value) { movableOnCooldown = value; }

    engine::Event<Soldier*> OnDispatch;
    engine::Event<Soldier*, SoldierStatus, SoldierStatus> OnStatusChanged;
    engine::Event<Soldier*, const AttackData&> OnDamage;
    engine::Event<Soldier*, int> OnAttack;

protected:
    // The list that UpdateSoldier fills; a derived step that makes no hits clears it and returns it.
    std::vector<AttackData>& MutableAttackDataList() { return attackDataList; }

private:
    friend class SoldierManager;

    // Room that a unit's lists (thresholds, attack schedules, hits) get at once, enough for the
    // units of the game, so that the lives of a pooled body do not grow them.
    static constexpr size_t kUsualListRoom = 8;

    // ChangeStatus to a status other than the present one: raises OnStatusChanged.
    void SwitchStatus(SoldierStatus newStatus);
    void ApplyDamage(const AttackData& attackData, int damage, bool knockback);

    static inline int nextSoldierID = 0;

    int id = 0;
    SoldierStatus status = SoldierStatus::Staying;
    float statusTime = 0;
    bool isFollower = false;
    int maxHP = 0;
    int hp = 0;
    std::optional<std::vector<int>> knockbackHPList;
    int knockbackIndex = 0;
    float moveSpeedPerSeconds = 0;
    float directionScale = 1;
    game::Cooldown cooldown;
    float collisionOffsetX = 0;
    float collisionPositionX = 0;
    Range detectableRange;
    Range detectablePositionXRange;
    Range attackRange;
    Range attackPositionXRange;
    std::vector<AttackSchedule> attackSchedules;
    int attackScheduleIndex = 0;
    Range movablePositionXRange;
    detail::NotCloned<KnockbackFunction> knockbackFunc;
    bool isIgnoring = false;
    engine::Ref<SoldierKnockbackPlayer> knockbackPlayer;
    engine::Vector3 cachedPosition;
    std::vector<AttackData> attackDataList;
    int attributeFlags = 0;
    int attackTargetAttributeFlags = 0;
    float cooldownTimeScale = 1;
    float moveTimeScale = 1;
    bool movableOnCooldown = false;

    // The manager that holds the unit while it is registered, and the mark of the last walk of that
    // manager that reached the unit (so no walk reaches it twice).
    detail::NotCloned<SoldierManager*> manager;
    detail::NotCloned<uint64_t> visitMark;
    // Between Prepare and the manager's Deregister: the unit's ranges hold.
    detail::NotCloned<bool> onLane;
};

}  // namespace game
