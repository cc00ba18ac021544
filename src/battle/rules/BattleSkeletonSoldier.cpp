/*
 * Gives a battle unit its skeletal figure. A dispatch initialises the skeleton player, reads the
 * collision offset and the hit timings out of it, and then settles the shadow and the fixed part
 * on the placed body. From then on status changes choose the animation, and the attack animation
 * reports back to end the attack. The asset preloader is shared by all bodies and has to be set
 * before a dispatch that names a skeleton path.
 */
#include "battle/rules/BattleSkeletonSoldier.h"

#include "battle/engine/TimeKeeper.h"
#include "engine/GameObject.h"
#include "engine/Skeleton.h"

namespace game {

void BattleSkeletonSoldier::Initialize() {
    BattleSoldier::Initialize();
    OnStatusChanged.Add([this](Soldier* soldier, SoldierStatus oldStatus, SoldierStatus newStatus) {
        SetSoldierAnimation(soldier, oldStatus, newStatus);
    });
    skeletonPlayer = gameObject()->GetComponentInChildren<SkeletonPlayer>(true);
    if (!shadowBoneFollower) shadowBoneFollower = gameObject()->GetComponentInChildren<SkeletonPlayerBoneFollower>(true);
    // A shadow that the template already tied to a player keeps it.
    if (SkeletonPlayerBoneFollower* shadow = shadowBoneFollower.Get(); shadow && !shadow->skeletonPlayer)
        shadow->skeletonPlayer = skeletonPlayer;
    if (!fixedPosition) fixedPosition = gameObject()->GetComponentInChildren<FixedPosition>(true);
}

void BattleSkeletonSoldier::PrepareDispatching(bool isFollower, engine::Vector3 position,
                                               std::shared_ptr<BattleSoldierSettings> settings_) {
    BattleSoldier::PrepareDispatching(isFollower, position, settings_);
    BattleSoldierSettings& s = *Settings();
    SkeletonPlayer* player = skeletonPlayer.Get();
    if (player) {
        if (s.skeletonPath.empty()) {
            player->Initialize();
        } else {
            std::shared_ptr<const engine::SkeletonData> data =
                assetPreloader ? assetPreloader->Get<engine::SkeletonData>(s.SkeletonDataAssetURI()) : nullptr;
            player->Initialize(data);
        }
        hasSkeletonPlayerInitialized = true;
        // Initialising puts the player back to its starting speed: the clock's scale is applied again,
        // so a unit dispatched at speed-up or while stopped animates with the battle from the start.
        for (const engine::Ref<Timeline>& ref : Timelines())
            if (Timeline* timeline = ref.Get(); timeline && timeline->TimeKeeper())
                timeline->UpdateScale(timeline->TimeKeeper()->AppliedScale());
        int order = DispatchLine() + 1;
        player->SetSortingLayer(kSortingLayerName, order);
        player->SetFlipX(!isFollower);
        if (TemporaryEffectIcons* icons = temporaryEffectIcons.Get()) icons->SetSortingLayer(kSortingLayerName, order);
        // The bone's x is mirrored together with the figure: a bone at x 0.5 gives an offset of
        // 0.5 for a follower and -0.5 for an enemy. Without the bone the offset is 0.
        float side = isFollower ? 1.0f : -1.0f;
        engine::Bone* collision = player->FindBone(kCollisionBoneName);
        SetCollisionOffsetX(collision ? side * collision->x() : 0.0f);
    }
    PlaceForDispatch(position);
    // Has to follow the player's initialisation, because the schedules are read from its animation
    // events.
    SetAttackSchedules();
    if (SkeletonPlayerBoneFollower* shadow = shadowBoneFollower.Get()) {
        // The shadow takes the bone's height for this one call only; afterwards it no longer
        // follows the bone vertically.
        shadow->SetFollowPositionY(true);
        shadow->FollowBone();
        shadow->SetFollowPositionY(false);
    }
    if (FixedPosition* fixed = fixedPosition.Get()) fixed->Save();
}

void BattleSkeletonSoldier::SetAttackSchedules() {
    // Made in one work list and copied into the unit's own: a dispatch allocates nothing.
    static std::vector<AttackSchedule> schedules;
    schedules.clear();
    SkeletonPlayer* player = skeletonPlayer.Get();
    const BattleSoldierSettings* s = Settings();
    if (player && s) {
        int maxHitCount = s->HasAbility(AbilityType::RangeAttack) ? -1 : 1;
        size_t index = 0;
        for (const SkeletonPlayer::AnimationEventData& e : player->AnimationEvents()) {
            // A search from position 0 backwards can match only at the very start, so "Hit_1"
            // passes and "PreHit_1" does not. Skipped events leave index alone, which keeps the
            // n-th hit event paired with the n-th attack of the settings.
            if (e.EventName().rfind(kHitEventPrefix, 0) != 0) continue;
            AttackSchedule schedule;
            schedule.time = e.Time();
            schedule.rangeOffset = Range(s->minAttackRange, s->maxAttackRange);
            // A hit event beyond the settings' attacks strikes with no power.
            schedule.power = index < s->attacks.size() ? s->attacks[index].power : 0;
            schedule.maxHitCount = maxHitCount;
            schedule.flags = 0;
            schedules.push_back(schedule);
            ++index;
        }
    }
    // Without a player or settings the list is empty, which replaces the schedules of an earlier
    // dispatch.
    Soldier::SetAttackSchedules(schedules);
}

void BattleSkeletonSoldier::SetSoldierAnimation(Soldier*, SoldierStatus, SoldierStatus newStatus) {
    SkeletonPlayer* player = skeletonPlayer.Get();
    // Until the player is initialised a status change plays nothing.
    if (!player || !player->HasInitialized()) return;
    switch (newStatus) {
        case SoldierStatus::Staying:
            player->SetAnimation("wait", true);
            break;
        case SoldierStatus::Moving:
            player->SetAnimation("move", true);
            break;
        case SoldierStatus::Attacking:
            // The player calls back only while it lives; the unit is looked up from it, so the
            // callback holds no handle (and needs no heap).
            player->SetAnimation("attack", false, [player] {
                if (auto* self = player->GetComponentInParent<BattleSkeletonSoldier>(true)) self->FinishAttacking();
            });
            break;
        case SoldierStatus::Knockbacking:
            player->SetAnimation("damage", false);
            break;
        // No animation is set for these two, so the player is left as it was.
        case SoldierStatus::Dead:
        case SoldierStatus::Hiding:
            break;
    }
}

}  // namespace game
