/*
 * Tells the engine's registries which component types and fields the battle scene's data may name.
 * The battle rules' types are registered first, then the types used here, then fields, each tying
 * a name to a pointer to a member. Both registries are shared instances, so this has to run before
 * data relying on these names is read.
 */
#include "battle/scene/BattleSceneContent.h"

#include "battle/engine/BattleEngineContent.h"
#include "battle/rules/BattleRulesContent.h"
#include "battle/scene/BattleEffect.h"
#include "battle/scene/DropRewardEffect.h"
#include "battle/scene/SoldierEffect.h"
#include "battle/scene/StretchableBackground.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "framework/ParticleAliveness.h"

namespace game {

void RegisterBattleSceneContentTypes() {
    RegisterBattleRulesContentTypes();
    engine::TypeRegistry& types = engine::TypeRegistry::Instance();
    // The particle system takes part twice: as a type here, and with three of its fields below.
    types.RegisterType<engine::ParticleSystem>();
    types.RegisterType<engine::ParticleSystemRenderer>();
    types.RegisterType<ParticleAliveness>();
    types.RegisterType<SoldierHitEffect>();
    types.RegisterType<SoldierReincarnateEffect>();
    types.RegisterType<StretchableBackground>();

    engine::DataFields& fields = engine::DataFields::Instance();
    // The text is the name used in the data and the member pointer is where the value goes.
    // Renaming the member alone leaves the data's name as it is.
    fields.Register<engine::ParticleSystem>("main", &engine::ParticleSystem::main);
    fields.Register<engine::ParticleSystem>("emission", &engine::ParticleSystem::emission);
    fields.Register<engine::ParticleSystem>("shape", &engine::ParticleSystem::shape);

    fields.Register<SoldierDeathEffect>("particlePatterns", &SoldierDeathEffect::particlePatterns);
    fields.Register<SoldierDispatchEffect>("effectPatterns", &SoldierDispatchEffect::effectPatterns);
    fields.Register<SoldierWickedPlayEffect>("effectPatterns", &SoldierWickedPlayEffect::effectPatterns);

    fields.Register<DropRewardEffect>("playOnEnable", &DropRewardEffect::playOnEnable);
    fields.Register<DropRewardEffect>("durationRange", &DropRewardEffect::durationRange);
    // This name starts with a capital, as the member does, unlike the names around it.
    fields.Register<DropRewardEffect>("HeightRange", &DropRewardEffect::HeightRange);
    fields.Register<DropRewardEffect>("distanceRange", &DropRewardEffect::distanceRange);
    fields.Register<DropRewardEffect>("heightCurve", &DropRewardEffect::heightCurve);
    fields.Register<DropRewardEffect>("flipX", &DropRewardEffect::flipX);

    // Template fields are read by the from_json overloads for effect references, so their value is
    // a resource path, while the counts are plain integers. BattleEffect::Initialize reads them
    // all, so they must be set before it runs.
    fields.Register<BattleEffect>("hitEffectTemplate", &BattleEffect::hitEffectTemplate);
    fields.Register<BattleEffect>("hitEffectSpawnCount", &BattleEffect::hitEffectSpawnCount);
    fields.Register<BattleEffect>("hitCriticalEffectTemplate", &BattleEffect::hitCriticalEffectTemplate);
    fields.Register<BattleEffect>("hitCriticalEffectSpawnCount", &BattleEffect::hitCriticalEffectSpawnCount);
    fields.Register<BattleEffect>("dispatchEffectTemplate", &BattleEffect::dispatchEffectTemplate);
    fields.Register<BattleEffect>("dispatchEffectSpawnCount", &BattleEffect::dispatchEffectSpawnCount);
    fields.Register<BattleEffect>("deathEffectTemplate", &BattleEffect::deathEffectTemplate);
    fields.Register<BattleEffect>("deathEffectSpawnCount", &BattleEffect::deathEffectSpawnCount);
    // This count has no template beside it: it is passed to each death effect when that is
    // initialised.
    fields.Register<BattleEffect>("dropRewardEffectSpawnCount", &BattleEffect::dropRewardEffectSpawnCount);
    fields.Register<BattleEffect>("reincarnateEffectTemplate", &BattleEffect::reincarnateEffectTemplate);
    fields.Register<BattleEffect>("reincarnateEffectSpawnCount", &BattleEffect::reincarnateEffectSpawnCount);
    fields.Register<BattleEffect>("wickedPlayEffectTemplate", &BattleEffect::wickedPlayEffectTemplate);
    fields.Register<BattleEffect>("wickedPlayEffectSpawnCount", &BattleEffect::wickedPlayEffectSpawnCount);
}

}  // namespace game
