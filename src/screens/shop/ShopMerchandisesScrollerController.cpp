/*
 * Answers the recycling scroller from the stored rows, translating between its cell indices and
 * the row indices of the list. Init makes this object the scroller's delegate and empties the
 * list, so rows have to be set after it.
 */
#include "screens/shop/ShopMerchandisesScrollerController.h"

namespace game {

void ShopMerchandisesScrollerController::Init() {
    list.clear();
    if (scroller) scroller->SetDelegate(this);
}

void ShopMerchandisesScrollerController::ReloadData() {
    // Passing the current position keeps the player's place in the list.
    if (scroller) scroller->ReloadData(scroller->NormalizedScrollPosition());
}

void ShopMerchandisesScrollerController::ClearAll() {
    if (scroller) scroller->ClearAll();
}

void ShopMerchandisesScrollerController::SetScrollPosition(float position) {
    if (scroller) scroller->SetScrollPosition(position);
}

int ShopMerchandisesScrollerController::GetNumberOfCells(engine::RecyclingScroller&) {
    // Rounds up, so a partly filled last cell counts: 7 rows give (7 + 2) / 3 = 3 cells, and no
    // rows give 0.
    return (static_cast<int>(list.size()) + NumberOfCellsPerRow - 1) / NumberOfCellsPerRow;
}

float ShopMerchandisesScrollerController::GetCellViewSize(engine::RecyclingScroller&, int) { return CellHeight; }

engine::RecyclingScrollerCell* ShopMerchandisesScrollerController::GetCellView(engine::RecyclingScroller& view,
                                                                               int dataIndex, int) {
    ShopMerchandisesCellView* cell = view.GetCellView(merchandiseCellView.Get());
    // Cell 2 starts at row 6.
    if (cell) cell->SetData(list, dataIndex * NumberOfCellsPerRow);
    return cell;
}

}  // namespace game
