#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "engine/Task.h"
#include "framework/ComponentBase.h"
#include "screens/roster/FollowerCellView.h"
#include "screens/roster/ManagementUtility.h"
#include "screens/roster/ScrollerFollowerData.h"
#include "screens/roster/SortType.h"

namespace game {

// The management grid: feeds the recycling scroll view one row at a time, four follower cells or
// three facility cells to a row, from the screen's own entry lists (never copies). The facility grid
// does not scroll. A tapped follower row is first scrolled so that the command window that opens
// under it has room (416 units below the row's leading edge, 520 while the party editor is open);
// the row at the top of the view is brought flush with it. Its cell's Selected is raised once the
// scrolling has ended, since any move of the target closes the window.
class ManagementScrollerController : public ComponentBase, public engine::IRecyclingScrollerDelegate {
    ENGINE_COMPONENT(ManagementScrollerController)

    static constexpr int NumberOfFollowerCellsPerRow = 4;
    static constexpr int NumberOfFacilityCellsPerRow = 3;
    static constexpr float TweenTime = 0.1f;

    // Set in the layout.
    engine::Ref<engine::RecyclingScroller> scroller;
    engine::Ref<engine::ScrollRect> scrollArea;
    engine::Ref<FollowerCellView> followerCellViewTemplate;
    engine::Ref<FacilityCellView> facilityCellViewTemplate;
    // Whether the party editor is open (a larger room is kept below a chosen row then).
    std::function<bool()> isPartyEditorVisible = [] { return false; };
    float forceScrolleThreshold = 416;
    float forceScrolleThresholdOnEditing = 520;

    Management::DisplayObject DisplayObject() const { return displayObject; }
    void SetDisplayObject(Management::DisplayObject value) { displayObject = value; }
    int NumberOfCellsPerRow() const {
        return displayObject == Management::DisplayObject::Facility ? NumberOfFacilityCellsPerRow
                                                                    : NumberOfFollowerCellsPerRow;
    }

    void Initialize();
    // Switching from facilities starts at the top; otherwise the normalised position is kept.
    void ReloadData(FollowerDataList followerDataList, SortType sortType);
    void ReloadData(FacilityDataList facilityDataList);
    void RefreshActiveCellViews();
    void ResetScrollPosition();

    int GetNumberOfCells(engine::RecyclingScroller& list) override;
    float GetCellViewSize(engine::RecyclingScroller& list, int dataIndex) override;
    engine::RecyclingScrollerCell* GetCellView(engine::RecyclingScroller& list, int dataIndex, int cellIndex) override;

    void FollowerCellSelected(int dataIndex, int cellIndex, RowFollowerCellView* cell);
    engine::Task<> TweenScrollerPosition(float begin, float end, float tweenTime, std::function<void()> complete);

    const FollowerDataList& FollowerData() const { return followerDataList; }
    const FacilityDataList& FacilityData() const { return facilityDataList; }
    SortType CurrentSortType() const { return sortType; }
    // Whether a scroll for a tapped cell is under way.
    bool IsTweening() const { return !tweenHandle.IsDone(); }

private:
    void StartTween(float begin, float end, std::function<void()> complete);

    Management::DisplayObject displayObject = Management::DisplayObject::Follower;
    FollowerDataList followerDataList;
    FacilityDataList facilityDataList;
    float followerCellViewHeight = 0;
    float facilityCellViewHeight = 0;
    SortType sortType = SortType::Rarity;
    engine::TaskHandle tweenHandle;
};

}  // namespace game
