#pragma once
#include <nlohmann/json.hpp>

#include "battle/engine/Range.h"

namespace game {

// Makes the battle engine's component kinds (the timelines, the camera and its input) and their
// template fields known to the engine's template files. Safe to call more than once.
void RegisterBattleEngineContentTypes();

// A range in a data file: [min, max] or {"min": .., "max": ..}.
void from_json(const nlohmann::json& j, Range& range);

}  // namespace game
