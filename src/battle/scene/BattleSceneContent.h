#pragma once

namespace game {

// Registers the component types and template fields of the battle scene's content (the unit
// effects and their pools, the drop icons, particle systems and their watchers) with those of the
// battle rules. Safe to call more than once.
void RegisterBattleSceneContentTypes();

// The resource path of the scene's effect pools ("Battle/BattleEffect"), whose root carries the
// BattleEffect with its templates and pool sizes.
inline constexpr const char* BattleEffectTemplatePath = "Battle/BattleEffect";

}  // namespace game
