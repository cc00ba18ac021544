/*
 * Makes component classes and their members reachable by text name, so that content templates can
 * build battle objects from data. The work goes into two shared registries: TypeRegistry learns
 * the classes and DataFields learns a name and a member pointer for each field.
 * RegisterBattleRulesContentTypes runs the battle engine's own registration first and then adds
 * the rendering, animation, soldier, base and manager entries. The knockback fields go through one
 * template helper because two soldier classes take the same set.
 */
#include "battle/rules/BattleRulesContent.h"

#include "battle/engine/BattleEngineContent.h"
#include "battle/engine/SoldierKnockbackAsset.h"
#include "battle/rules/BattleSkeletonSoldier.h"
#include "battle/rules/BattleSoldierManager.h"
#include "battle/rules/SoldiersBase.h"
#include "battle/scene/AnimationEventReceiver.h"
#include "battle/scene/TemporaryEffectIcons.h"
#include "engine/Camera.h"
#include "engine/Graphic.h"
#include "engine/Rendering.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "framework/FixedPosition.h"
#include "framework/SkeletonPlayer.h"
#include "framework/SkeletonPlayerBoneFollower.h"

namespace game {
namespace {

// T and the value type are both spelled out because in C++ the address of an inherited member,
// written &T::member, has the base class's pointer type. Deduction alone could therefore name a
// different class than T.
template <class T>
void RegisterSoldierFields(engine::DataFields& fields) {
    using Patterns = std::vector<BattleSoldier::KnockbackPattern>;
    using Knockback = std::shared_ptr<const SoldierKnockback>;
    fields.Register<T, Patterns>("knockbackPatterns", &T::knockbackPatterns);
    // This and the next three hold a shared pointer to a const knockback, so several soldiers can
    // refer to one asset, none can change it through the field, and null is a possible value. The
    // pattern list above is held by value instead.
    fields.Register<T, Knockback>("dispatchBlowKnockback", &T::dispatchBlowKnockback);
    fields.Register<T, Knockback>("targetBlownKnockback", &T::targetBlownKnockback);
    fields.Register<T, Knockback>("sniperKnockback", &T::sniperKnockback);
    fields.Register<T, Knockback>("hyakkiKnockback", &T::hyakkiKnockback);
}

}  // namespace

void RegisterBattleRulesContentTypes() {
    RegisterBattleEngineContentTypes();
    engine::TypeRegistry& types = engine::TypeRegistry::Instance();
    // Camera and Text also get template fields further down; the other classes in this group are
    // registered by type alone.
    types.RegisterType<engine::SkeletonAnimation>();
    types.RegisterType<engine::SkeletonRenderer>();
    types.RegisterType<engine::MeshRenderer>();
    types.RegisterType<engine::SpriteRenderer>();
    types.RegisterType<engine::Text>();
    types.RegisterType<engine::Camera>();
    types.RegisterType<AnimationEventReceiver>();

    engine::DataFields& fields = engine::DataFields::Instance();
    // The quoted text is the key and the member pointer is its target. Renaming a member in C++
    // only needs the pointer changed here, while changing the text changes the key that templates
    // have to use.
    fields.Register<SkeletonPlayer>("startAnimationName", &SkeletonPlayer::startAnimationName);
    fields.Register<SkeletonPlayer>("startingLoop", &SkeletonPlayer::startingLoop);
    fields.Register<SkeletonPlayer>("startingTimeScale", &SkeletonPlayer::startingTimeScale);
    // Each axis of position and scale has its own switch, so a template can, for example, follow a
    // bone's X position and leave Y and both scales alone.
    fields.Register<SkeletonPlayerBoneFollower>("boneName", &SkeletonPlayerBoneFollower::boneName);
    fields.Register<SkeletonPlayerBoneFollower>("followPositionX", &SkeletonPlayerBoneFollower::followPositionX);
    fields.Register<SkeletonPlayerBoneFollower>("followPositionY", &SkeletonPlayerBoneFollower::followPositionY);
    fields.Register<SkeletonPlayerBoneFollower>("followScaleX", &SkeletonPlayerBoneFollower::followScaleX);
    fields.Register<SkeletonPlayerBoneFollower>("followScaleY", &SkeletonPlayerBoneFollower::followScaleY);
    fields.Register<FixedPosition>("fixX", &FixedPosition::fixX);
    fields.Register<FixedPosition>("fixY", &FixedPosition::fixY);
    fields.Register<FixedPosition>("fixZ", &FixedPosition::fixZ);
    fields.Register<engine::Camera>("orthographic", &engine::Camera::orthographic);
    fields.Register<engine::Camera>("orthographicSize", &engine::Camera::orthographicSize);
    fields.Register<engine::Text>("fontSize", &engine::Text::fontSize);

    fields.Register<TemporaryEffectIcons>("spacing", &TemporaryEffectIcons::spacing);
    // A knockback field added to the helper reaches both soldier classes through these two calls.
    RegisterSoldierFields<BattleSoldier>(fields);
    RegisterSoldierFields<BattleSkeletonSoldier>(fields);
    fields.Register<SoldiersBase>("baseCollisionOffsetX", &SoldiersBase::baseCollisionOffsetX);
    fields.Register<SoldiersBase>("hpTextColorMax", &SoldiersBase::hpTextColorMax);
    fields.Register<SoldiersBase>("hpTextColorLessThan100Percent", &SoldiersBase::hpTextColorLessThan100Percent);
    fields.Register<SoldiersBase>("hpTextColor50PercentOrLess", &SoldiersBase::hpTextColor50PercentOrLess);
    fields.Register<SoldiersBase>("hpTextColor10PercentOrLess", &SoldiersBase::hpTextColor10PercentOrLess);
    fields.Register<SoldiersBase>("shakeMinX", &SoldiersBase::shakeMinX);
    fields.Register<SoldiersBase>("shakeMaxX", &SoldiersBase::shakeMaxX);
    fields.Register<SoldiersBase>("shakeStaySeconds", &SoldiersBase::shakeStaySeconds);
    fields.Register<BattleSoldierManager>("spaceYBetweenLine", &BattleSoldierManager::spaceYBetweenLine);
    fields.Register<BattleSoldierManager>("movableXOfFollowerBaseBack", &BattleSoldierManager::movableXOfFollowerBaseBack);
    fields.Register<BattleSoldierManager>("movableXOfEnemyBaseBack", &BattleSoldierManager::movableXOfEnemyBaseBack);
    // The boss limits are separate fields from the two above, so tuning one pair leaves the other
    // unchanged.
    fields.Register<BattleSoldierManager>("movableXOfFollowerBaseBackForBoss",
                                          &BattleSoldierManager::movableXOfFollowerBaseBackForBoss);
    fields.Register<BattleSoldierManager>("movableXOfEnemyBaseBackForBoss",
                                          &BattleSoldierManager::movableXOfEnemyBaseBackForBoss);
    fields.Register<BattleSoldierManager>("soldierSpawnCount", &BattleSoldierManager::soldierSpawnCount);
}

}  // namespace game
