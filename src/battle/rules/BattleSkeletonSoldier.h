#pragma once
#include "battle/rules/BattleSoldier.h"
#include "battle/scene/BattleAssetPreloader.h"
#include "framework/FixedPosition.h"
#include "framework/SkeletonPlayer.h"
#include "framework/SkeletonPlayerBoneFollower.h"

namespace game {

// The body of every ordinary fighting unit: a battle soldier whose figure is a skeletal animation.
// At each dispatch it loads the character's skeleton data, takes its collision point from the bone
// "_Collision" and its attack timing from the events whose names begin with "Hit_", and afterwards
// plays the animation of each status ("wait", "move", "attack", "damage"); the end of "attack", on
// the animation's own clock, ends the attack.
class BattleSkeletonSoldier : public BattleSoldier {
    ENGINE_COMPONENT(BattleSkeletonSoldier)

    BattleSkeletonSoldier() = default;
    BattleSkeletonSoldier(const BattleSkeletonSoldier& other)
        : BattleSoldier(other), shadowBoneFollower(other.shadowBoneFollower), fixedPosition(other.fixedPosition) {}

    // Template parts: the ones set here or, when none is, the first of their kind under the body.
    engine::Ref<SkeletonPlayerBoneFollower> shadowBoneFollower;
    engine::Ref<FixedPosition> fixedPosition;

    void Initialize() override;
    void PrepareDispatching(bool isFollower, engine::Vector3 position,
                            std::shared_ptr<BattleSoldierSettings> settings) override;
    using BattleSoldier::PrepareDispatching;
    // One schedule per "Hit_" event of the skeleton data, in data order.
    void SetAttackSchedules();
    void SetSoldierAnimation(Soldier* soldier, SoldierStatus oldStatus, SoldierStatus newStatus);

    SkeletonPlayer* Player() const { return skeletonPlayer.Get(); }
    bool HasSkeletonPlayerInitialized() const { return hasSkeletonPlayerInitialized; }

    // The battle's preloaded assets, set by the battle soldier manager before the pool is built.
    static BattleAssetPreloader* AssetPreloader() { return assetPreloader; }
    static void SetAssetPreloader(BattleAssetPreloader* preloader) { assetPreloader = preloader; }

    static constexpr const char* kCollisionBoneName = "_Collision";
    static constexpr const char* kHitEventPrefix = "Hit_";
    static constexpr const char* kSortingLayerName = "Default";

private:
    engine::Ref<SkeletonPlayer> skeletonPlayer;
    bool hasSkeletonPlayerInitialized = false;
    static inline BattleAssetPreloader* assetPreloader = nullptr;
};

}  // namespace game
