/*
 * Answers the recycling list's questions about row count, row height and row content, and scrolls
 * to a tapped follower row before announcing the tap. A reload stores the entry list and the
 * display mode, then tells the list to reload; the list's callbacks read both, picking the
 * facility or follower layout by the mode. A tap travels from the row's callback through the
 * position check and, if the row must move, a short tween, and ends in the Selected event of the
 * cell's entry.
 */
#include "screens/roster/ManagementScrollerController.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "screens/roster/RowFacilityCellView.h"

namespace game {

namespace {

float HeightOf(const engine::Component* c) {
    engine::RectTransform* rect = c ? c->gameObject()->rectTransform() : nullptr;
    return rect ? rect->rect().height : 0;
}

}  // namespace

// Must run before the first reload: it registers the delegate and measures the templates. Each
// kind of row takes its one height from its template, and a missing template leaves that height at
// 0.
void ManagementScrollerController::Initialize() {
    if (!scroller) engine::Log::Error("scroller is null.");
    if (scroller) scroller->SetDelegate(this);
    if (followerCellViewTemplate) followerCellViewTemplate->Initialize();
    followerCellViewHeight = HeightOf(followerCellViewTemplate.Get());
    facilityCellViewHeight = HeightOf(facilityCellViewTemplate.Get());
}

void ManagementScrollerController::ReloadData(FollowerDataList list, SortType key) {
    followerDataList = std::move(list);
    sortType = key;
    float position = 0;
    if (displayObject == Management::DisplayObject::Facility)
        displayObject = Management::DisplayObject::Follower;
    else if (scroller)
        position = scroller->NormalizedScrollPosition();
    if (scrollArea) scrollArea->vertical = true;
    if (scroller) scroller->ReloadData(position);
}

void ManagementScrollerController::ReloadData(FacilityDataList list) {
    facilityDataList = std::move(list);
    // Set before the reload, because row count, height and template are all chosen by this mode.
    displayObject = Management::DisplayObject::Facility;
    if (scroller) scroller->ReloadData(0);
    // After the reload: the list sets its scroll area's axis whenever it prepares itself.
    if (scrollArea) scrollArea->vertical = false;
}

void ManagementScrollerController::RefreshActiveCellViews() {
    if (scroller) scroller->RefreshActiveCellViews();
}

void ManagementScrollerController::ResetScrollPosition() {
    if (scroller) scroller->SetScrollPosition(0);
}

int ManagementScrollerController::GetNumberOfCells(engine::RecyclingScroller&) {
    size_t count = 0;
    if (displayObject == Management::DisplayObject::Facility) {
        if (!facilityDataList) return 0;
        count = facilityDataList->size();
    } else {
        if (!followerDataList) return 0;
        count = followerDataList->size();
    }
    // Rounds up so that a partly filled last row is still shown: 9 followers at 4 a row give 2.25,
    // hence 3 rows.
    return static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(NumberOfCellsPerRow())));
}

float ManagementScrollerController::GetCellViewSize(engine::RecyclingScroller&, int) {
    return displayObject == Management::DisplayObject::Facility ? facilityCellViewHeight : followerCellViewHeight;
}

engine::RecyclingScrollerCell* ManagementScrollerController::GetCellView(engine::RecyclingScroller& list, int dataIndex,
                                                                         int) {
    if (displayObject == Management::DisplayObject::Facility) {
        FacilityCellView* row = list.GetCellView(facilityCellViewTemplate.Get());
        if (!row) return nullptr;
        row->gameObject()->name = "Cell" + std::to_string(dataIndex);
        // The list counts rows, so the row number is turned into the index of its first entry: row
        // 2 starts at facility 6.
        row->SetData(facilityDataList, dataIndex * NumberOfFacilityCellsPerRow);
        return row;
    }
    FollowerCellView* row = list.GetCellView(followerCellViewTemplate.Get());
    if (!row) return nullptr;
    row->gameObject()->name = "Cell" + std::to_string(dataIndex);
    engine::Ref<ManagementScrollerController> self(this);
    engine::Ref<FollowerCellView> rowRef(row);
    row->SetData(followerDataList, dataIndex * NumberOfFollowerCellsPerRow, sortType,
                 [self, rowRef, dataIndex](RowFollowerCellView* cell) {
                     // The row's cell index is read at the tap, not captured when the row is
                     // filled.
                     if (self && rowRef) self->FollowerCellSelected(dataIndex, rowRef->cellIndex(), cell);
                 });
    return row;
}

void ManagementScrollerController::StartTween(float begin, float end, std::function<void()> complete) {
    // Stopping the earlier tween also drops its completion, so a cell whose scroll is cut short is
    // never announced.
    if (!tweenHandle.IsDone()) StopCoroutine(tweenHandle);
    tweenHandle = StartCoroutine(TweenScrollerPosition(begin, end, TweenTime, std::move(complete)));
}

void ManagementScrollerController::FollowerCellSelected(int dataIndex, int cellIndex, RowFollowerCellView* cell) {
    if (!cell || !cell->Data || !scroller) return;
    engine::Ref<RowFollowerCellView> target(cell);
    auto raise = [target] {
        // Checked again here because the cell may have gone or lost its entry while the tween ran.
        if (target && target->Data) target->Data->Selected.Invoke(target.Get());
    };
    const float current = scroller->ScrollPosition();
    if (dataIndex == scroller->StartDataIndex()) {
        const float end = std::clamp(scroller->ScrollPositionOf(dataIndex), 0.0f, scroller->ScrollSize());
        StartTween(current, end, raise);
        return;
    }
    engine::RectTransform* view = scroller->scrollRect() ? scroller->scrollRect()->viewRect() : nullptr;
    const float viewHeight = view ? view->rect().height : 0;
    const float d = scroller->ScrollPositionOf(cellIndex) - current;
    // The furthest the row may lie below the view's top. With a view of 1000 and the editor closed
    // this is 584, so a row at 700 scrolls by 116; with the editor open it is 480 and the scroll
    // is 220.
    const float room =
        viewHeight - (isPartyEditorVisible && isPartyEditorVisible() ? forceScrolleThresholdOnEditing : forceScrolleThreshold);
    if (d > room) {
        StartTween(current, current + d - room, raise);
        return;
    }
    raise();
}

engine::Task<> ManagementScrollerController::TweenScrollerPosition(float begin, float end, float tweenTime,
                                                                   std::function<void()> complete) {
    // Nothing to move, so the completion runs without waiting a frame.
    if (begin == end) {
        if (complete) complete();
        co_return;
    }
    float t = 0;
    while (t < tweenTime) {
        if (scroller) scroller->SetScrollPosition(begin + (t / tweenTime) * (end - begin));
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
    }
    // The loop stops short of the end: steps of 0.03 in a 0.1 tween reach 0.9 of the way, then
    // time runs past. This sets the exact end before the completion runs.
    if (scroller) scroller->SetScrollPosition(end);
    if (complete) complete();
}

}  // namespace game
