/*
 * Feeds the pages in list to a recycling scroller and settles it on one page at a time. Init comes
 * first, and ReloadData has to follow each change of list, since it works out the page spacing. A
 * swipe only reports the wanted page through onSwipeCallback; currentIndex moves when JumpTo is
 * called.
 */
#include "screens/roster/TreasureGroupScrollerController.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

namespace game {

void TreasureGroupScrollerController::Init() {
    if (scroller) scroller->SetDelegate(this);
    if (cellView) cellView->gameObject()->SetActive(false);
    currentIndex = 0;
}

void TreasureGroupScrollerController::ReloadData() {
    const int count = static_cast<int>(list.size());
    // Page positions run from 0 to 1, so five pages lie 0.25 apart; a single page has no spacing.
    cellNormalizeInterval = count > 1 ? 1.0f / static_cast<float>(count - 1) : 0.0f;
    if (scroller) scroller->ReloadData(0);
    // The rebuilt view starts at the first page; it is brought back to the current page, so that the
    // page in view, the selected tab and the arrows agree when the screen comes back.
    if (currentIndex >= count) currentIndex = 0;
    // This is the scroller's own JumpTo, not the animated one below, so no jump callbacks fire.
    if (scroller && currentIndex > 0) scroller->JumpTo(currentIndex);
}

int TreasureGroupScrollerController::GetNumberOfCells(engine::RecyclingScroller&) { return static_cast<int>(list.size()); }

float TreasureGroupScrollerController::GetCellViewSize(engine::RecyclingScroller&, int) { return CellWidth; }

engine::RecyclingScrollerCell* TreasureGroupScrollerController::GetCellView(engine::RecyclingScroller& view, int dataIndex, int) {
    if (!cellView) return nullptr;
    TreasureGroupCellView* cell = view.GetCellView(cellView.Get());
    // An index outside the list passes null, which makes the cell hide itself.
    cell->SetData(dataIndex >= 0 && static_cast<size_t>(dataIndex) < list.size() ? list[static_cast<size_t>(dataIndex)]
                                                                                 : nullptr);
    return cell;
}

void TreasureGroupScrollerController::JumpTo(int index, engine::Ease easing, float seconds) {
    if (!scroller) return;
    isJumping = true;
    jumpEasing = easing;
    jumpFrom = scroller->ScrollPosition();
    jumpTo = scroller->ScrollPositionOf(index);
    jumpSeconds = seconds;
    jumpTime = 0;
    // Set before the callbacks, so that they already see the target page as current.
    currentIndex = index;
    if (onJumpStartCallback) onJumpStartCallback(index);
    // Finishes at once, which also keeps Update from dividing by a zero duration.
    if (seconds <= 0) FinishJump();
}

void TreasureGroupScrollerController::FinishJump() {
    if (scroller) scroller->SetScrollPosition(jumpTo);
    // Cleared before the callback, so a jump started from inside it is not cancelled.
    isJumping = false;
    if (onJumpCompletedCallback) onJumpCompletedCallback(currentIndex);
}

void TreasureGroupScrollerController::Update() {
    if (isJumping) {
        jumpTime += engine::Time::unscaledDeltaTime();
        if (jumpTime >= jumpSeconds) {
            FinishJump();
        } else if (scroller) {
            scroller->SetScrollPosition(jumpFrom + (jumpTo - jumpFrom) * engine::EaseValue(jumpEasing, jumpTime / jumpSeconds));
        }
        // Touches are ignored while a jump runs, so a finger lifted during one causes no swipe.
        return;
    }
    const engine::Input& input = engine::Engine::Current().Get<engine::Input>();
    if (input.touchCount() < 1 || input.GetTouch(0).phase != engine::TouchPhase::Ended) return;
    const int count = static_cast<int>(list.size());
    if (count < 2 || !scroller) return;
    // How far the drag has left the current page: with five pages, position 0.6 on page 2 gives
    // 0.6 - 0.5 = 0.1.
    const float offset = scroller->NormalizedScrollPosition() - static_cast<float>(currentIndex) * cellNormalizeInterval;
    if (offset > beginThereshold) {
        if (currentIndex < count - 1 && onSwipeCallback) onSwipeCallback(currentIndex + 1);
    } else if (offset < -beginThereshold) {
        if (currentIndex > 0 && onSwipeCallback) onSwipeCallback(currentIndex - 1);
    } else {
        // Too short a drag to change page, so the view glides back; the jump callbacks fire for
        // this too, with the unchanged index.
        JumpTo(currentIndex, engine::Ease::OutExpo, SwipeSeconds);
    }
}

}  // namespace game
