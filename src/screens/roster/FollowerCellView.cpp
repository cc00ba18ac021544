/*
 * Fills the rows of two scrolling grids, one for followers and one for facilities. SetData first
 * makes sure the row has its cells, then gives slot k the entry at startingIndex + k. Slots past
 * the end of the list receive null instead of being skipped, so a reused row does not keep old
 * entries. RefreshCellView redraws the cells without assigning entries again.
 */
#include "screens/roster/FollowerCellView.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "screens/roster/RowFacilityCellView.h"

namespace game {

void FollowerCellView::Initialize() {
    if (cellTemplate) cellTemplate->Initialize();
    std::vector<engine::Ref<RowFollowerCellView>> cells;
    // Inactive cells are collected too, and a template lying under the row counts as a slot. With
    // it as the sole cell, three copies follow, named Slot1 to Slot3.
    for (RowFollowerCellView* cell : GetComponentsInChildren<RowFollowerCellView>(true))
        if (std::none_of(cells.begin(), cells.end(), [cell](const auto& c) { return c.Get() == cell; }))
            cells.emplace_back(cell);
    while (cellTemplate && static_cast<int>(cells.size()) < CellCount) {
        RowFollowerCellView* copy = engine::Instantiate(cellTemplate.Get(), transform());
        if (!copy) break;
        copy->gameObject()->name = "Slot" + std::to_string(cells.size());
        copy->Initialize();
        cells.emplace_back(copy);
    }
    rowCellViewList = std::move(cells);
}

void FollowerCellView::SetData(const FollowerDataList& dataList, int startingIndex, SortType sortType,
                               std::function<void(RowFollowerCellView*)> onCellClick) {
    onClick = std::move(onCellClick);
    if (rowCellViewList.size() < CellCount) Initialize();
    for (int k = 0; k < static_cast<int>(rowCellViewList.size()); ++k) {
        RowFollowerCellView* cell = rowCellViewList[static_cast<size_t>(k)].Get();
        if (!cell) continue;
        const int index = startingIndex + k;
        std::shared_ptr<ScrollerFollowerData> data;
        // With 10 entries and a startingIndex of 8, slots 0 and 1 get entries 8 and 9, while slots
        // 2 and 3 get null.
        if (dataList && index >= 0 && index < static_cast<int>(dataList->size())) data = (*dataList)[static_cast<size_t>(index)];
        cell->SetData(std::move(data), sortType, onClick);
    }
}

void FollowerCellView::RefreshCellView() {
    for (auto& cell : rowCellViewList)
        if (cell) cell->UpdateView();
}

void FacilityCellView::Initialize() {
    if (rowCellViewList.size() == CellCount) return;
    // The template has to live outside this row, because the children are destroyed before copies
    // are made from it.
    for (const auto& child : gameObject()->Children())
        if (!child->IsDestroyed()) engine::Destroy(child.get());
    rowCellViewList.clear();
    for (int k = 0; cellTemplate && k < CellCount; ++k) {
        RowFacilityCellView* copy = engine::Instantiate(cellTemplate.Get(), transform());
        if (!copy) break;
        copy->gameObject()->name = "Slot" + std::to_string(k);
        rowCellViewList.emplace_back(copy);
    }
}

void FacilityCellView::SetData(const FacilityDataList& dataList, int startingIndex) {
    Initialize();
    for (int k = 0; k < static_cast<int>(rowCellViewList.size()); ++k) {
        RowFacilityCellView* cell = rowCellViewList[static_cast<size_t>(k)].Get();
        // A cell destroyed since the row was built is passed over; the others keep their slot
        // numbers.
        if (!cell) continue;
        const int index = startingIndex + k;
        std::shared_ptr<ScrollerFacilityData> data;
        if (dataList && index >= 0 && index < static_cast<int>(dataList->size())) data = (*dataList)[static_cast<size_t>(index)];
        cell->SetData(std::move(data));
    }
}

void FacilityCellView::RefreshCellView() {
    for (auto& cell : rowCellViewList)
        if (cell) cell->UpdateViewData();
}

}  // namespace game
