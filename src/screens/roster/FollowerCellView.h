#pragma once
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "screens/roster/RowFollowerCellView.h"
#include "screens/roster/ScrollerFollowerData.h"
#include "screens/roster/SortType.h"

namespace game {

// One row of the follower grid: four follower cells, filled by index from the shared entry list.
class FollowerCellView : public engine::RecyclingScrollerCell {
    ENGINE_COMPONENT(FollowerCellView)

    static constexpr int CellCount = 4;

    // The cell template, set in the layout.
    engine::Ref<RowFollowerCellView> cellTemplate;
    std::vector<engine::Ref<RowFollowerCellView>> rowCellViewList;
    std::function<void(RowFollowerCellView*)> onClick;

    // Collects the cells under the row and adds copies of the template until there are four.
    void Initialize();
    void SetData(const FollowerDataList& dataList, int startingIndex, SortType sortType,
                 std::function<void(RowFollowerCellView*)> onCellClick);
    void RefreshCellView() override;
};

// One row of the facility grid: three facility cells.
class FacilityCellView : public engine::RecyclingScrollerCell {
    ENGINE_COMPONENT(FacilityCellView)

    static constexpr int CellCount = 3;

    engine::Ref<RowFacilityCellView> cellTemplate;
    std::vector<engine::Ref<RowFacilityCellView>> rowCellViewList;

    // Replaces whatever is under the row by three copies of the template.
    void Initialize();
    void SetData(const FacilityDataList& dataList, int startingIndex);
    void RefreshCellView() override;
};

}  // namespace game
