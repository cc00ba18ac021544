/*
 * Feeds the recycling scroll list from the rewards it owns: Initialize stores them and starts a
 * reload, and the scroll list asks back through the delegate methods for count, height and cells.
 */
#include "screens/presentchance/PresentChanceLotteryListView.h"

#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

void PresentChanceLotteryListView::Initialize(std::vector<RewardContent> rewards) {
    // Stored before the delegate is set, so that the scroll list's questions already meet the new
    // rewards.
    rewardList = std::move(rewards);
    if (!scroller) return;
    scroller->SetDelegate(this);
    ReloadData();
}

void PresentChanceLotteryListView::ReloadData() {
    if (scroller) scroller->ReloadData(0);
}

int PresentChanceLotteryListView::GetNumberOfCells(engine::RecyclingScroller&) {
    return static_cast<int>(rewardList.size());
}

float PresentChanceLotteryListView::GetCellViewSize(engine::RecyclingScroller&, int) {
    // Rows share the template's height.
    return cellTemplate ? cellTemplate->gameObject()->rectTransform()->sizeDelta.y : 0.0f;
}

engine::RecyclingScrollerCell* PresentChanceLotteryListView::GetCellView(engine::RecyclingScroller& list, int dataIndex,
                                                                         int) {
    // The index is checked before it is used on the vector; a null cell is the answer for an index
    // out of range.
    if (dataIndex < 0 || dataIndex >= static_cast<int>(rewardList.size()) || !cellTemplate) return nullptr;
    PresentChanceLotteryCellView* cell = list.GetCellView(cellTemplate.Get());
    if (!cell) return nullptr;
    cell->gameObject()->name = "Present" + std::to_string(dataIndex);
    cell->SetData(rewardList[static_cast<size_t>(dataIndex)]);
    return cell;
}

void PresentChanceLotteryListView::OnDestroy() {
    // The template goes with the list that uses it; a cell that is not marked as a template is
    // left alone.
    if (cellTemplate && cellTemplate->gameObject()->IsTemplate()) engine::Destroy(cellTemplate->gameObject());
}

}  // namespace game
