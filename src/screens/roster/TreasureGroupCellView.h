#pragma once
#include <memory>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "screens/roster/StageTreasureView.h"
#include "screens/roster/TreasureGroupCellData.h"

namespace game {

// One page of the treasure room: the effect's title (with its active percentage while the effect is
// active), description and picture, and its stage lines.
class TreasureGroupCellView : public engine::RecyclingScrollerCell {
    ENGINE_COMPONENT(TreasureGroupCellView)

    static constexpr const char* UnknownTitle = "？？？";

    engine::Ref<engine::Text> treasureEffectTitle;
    engine::Ref<engine::Text> treasureEffectDescription;
    engine::Ref<engine::Image> treasureEffectImage;
    std::vector<engine::Ref<StageTreasureView>> views;

    // Hidden without a group.
    void SetData(const std::shared_ptr<TreasureGroupCellData>& group);
};

}  // namespace game
