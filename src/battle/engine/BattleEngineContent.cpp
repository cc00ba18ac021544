/*
 * Ties the battle components to the engine's data files through two shared registries: one takes
 * component types, the other links a name in the data to a member. The names are the data's own
 * keys, so a member can be renamed freely while a changed string no longer matches existing files.
 * The JSON reader must stay in the namespace of Range, where nlohmann finds it by
 * argument-dependent lookup.
 */
#include "battle/engine/BattleEngineContent.h"

#include "battle/engine/AnimationTimeline.h"
#include "battle/engine/AnimatorTimeline.h"
#include "battle/engine/BattleCamera.h"
#include "battle/engine/BattleCameraInput.h"
#include "battle/engine/ParticleSystemTimeline.h"
#include "battle/engine/SkeletonPlayerTimeline.h"
#include "battle/engine/Timeline.h"
#include "engine/Resources.h"

namespace game {

void from_json(const nlohmann::json& j, Range& range) {
    // An array of another length falls through to the object form, where at() throws. The order is
    // not checked: [5, 2] gives min 5 and max 2.
    if (j.is_array() && j.size() == 2) {
        range = Range(j[0].get<float>(), j[1].get<float>());
        return;
    }
    range = Range(j.at("min").get<float>(), j.at("max").get<float>());
}

void RegisterBattleEngineContentTypes() {
    engine::TypeRegistry& types = engine::TypeRegistry::Instance();
    types.RegisterType<Timeline>();
    types.RegisterType<SimpleTimeline>();
    types.RegisterType<AnimationTimeline>();
    types.RegisterType<AnimatorTimeline>();
    types.RegisterType<ParticleSystemTimeline>();
    types.RegisterType<SkeletonPlayerTimeline>();
    engine::DataFields& fields = engine::DataFields::Instance();
    fields.Register<BattleCamera>("zoomPivotY", &BattleCamera::zoomPivotY);
    fields.Register<BattleCamera>("zoomAnchorWorldPositionY", &BattleCamera::zoomAnchorWorldPositionY);
    fields.Register<BattleCamera>("orthographicSizeRange", &BattleCamera::orthographicSizeRange);
    fields.Register<BattleCameraInput>("pinchInOutScale", &BattleCameraInput::pinchInOutScale);
    fields.Register<BattleCameraInput>("horizontalScrollScale", &BattleCameraInput::horizontalScrollScale);
}

}  // namespace game
