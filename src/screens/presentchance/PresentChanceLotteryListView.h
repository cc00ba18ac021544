#pragma once
// The list of presents the player's rank can win: one row per lottery, in a recycling scroll list
// whose delegate this view is.
#include <vector>

#include "data/MasterCharacters.h"
#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "framework/ComponentBase.h"
#include "screens/presentchance/PresentChanceLotteryCellView.h"

namespace game {

class PresentChanceLotteryListView : public ComponentBase, public engine::IRecyclingScrollerDelegate {
    ENGINE_COMPONENT(PresentChanceLotteryListView)

public:
    PresentChanceLotteryListView() = default;
    PresentChanceLotteryListView(const PresentChanceLotteryListView& other)
        : ComponentBase(other), scroller(other.scroller), cellTemplate(other.cellTemplate) {}

    engine::Ref<engine::RecyclingScroller> scroller;
    engine::Ref<PresentChanceLotteryCellView> cellTemplate;

    // Keeps the list and becomes the scroll list's delegate; the list then builds its cells.
    void Initialize(std::vector<RewardContent> rewards);
    // Rebuilds the scroll list from its start.
    void ReloadData();
    const std::vector<RewardContent>& RewardList() const { return rewardList; }

    int GetNumberOfCells(engine::RecyclingScroller& list) override;
    float GetCellViewSize(engine::RecyclingScroller& list, int dataIndex) override;
    engine::RecyclingScrollerCell* GetCellView(engine::RecyclingScroller& list, int dataIndex, int cellIndex) override;

protected:
    void OnDestroy() override;

private:
    std::vector<RewardContent> rewardList;
};

}  // namespace game
