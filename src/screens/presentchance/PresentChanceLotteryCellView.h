#pragma once
// A row of the present chance's list: the present's icon (a sprite, or an inline pictograph for
// experience and gems) and its count "×n".
#include "data/MasterCharacters.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"

namespace game {

class PresentChanceLotteryCellView : public engine::RecyclingScrollerCell {
    ENGINE_COMPONENT(PresentChanceLotteryCellView)

public:
    PresentChanceLotteryCellView() = default;
    PresentChanceLotteryCellView(const PresentChanceLotteryCellView& other)
        : engine::RecyclingScrollerCell(other), itemIconImg(other.itemIconImg),
          itemIconPictograph(other.itemIconPictograph), itemCountLbl(other.itemCountLbl) {}

    engine::Ref<engine::Image> itemIconImg;
    engine::Ref<engine::Text> itemIconPictograph;
    engine::Ref<engine::Text> itemCountLbl;

    void SetData(const RewardContent& reward);
};

}  // namespace game
