#pragma once
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace game {

// One tab of the treasure room: the effect's picture and, while the effect is active, its
// percentage in a badge.
class TreasureGroupTab : public ComponentBase {
    ENGINE_COMPONENT(TreasureGroupTab)

    engine::Ref<engine::Text> Percentage;
    engine::Ref<engine::GameObject> PercentageHolder;
    engine::Ref<engine::Image> TreasureEffectImage;
};

}  // namespace game
