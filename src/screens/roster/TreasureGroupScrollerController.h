#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "engine/Tween.h"
#include "framework/ComponentBase.h"
#include "screens/roster/TreasureGroupCellData.h"
#include "screens/roster/TreasureGroupCellView.h"

namespace game {

// The pager of the treasure room: one page per effect group on a horizontal recycling scroll view.
// When the finger lets go, a drag past 3 % of a page's share of the scroll width towards a page that
// exists asks for that page (the swipe callback); a smaller one glides back to the current page.
// JumpTo glides to a page and reports its start and its end.
//
// Guards: with fewer than two pages there is nothing to swipe to, so a release does nothing and the
// page share is 0 (no division by zero).
class TreasureGroupScrollerController : public ComponentBase, public engine::IRecyclingScrollerDelegate {
    ENGINE_COMPONENT(TreasureGroupScrollerController)

    static constexpr float CellWidth = 1200;
    static constexpr float SwipeSeconds = 0.5f;

    float beginThereshold = 0.03f;
    int currentIndex = 0;
    float cellNormalizeInterval = 0;
    bool isJumping = false;
    std::vector<std::shared_ptr<TreasureGroupCellData>> list;
    engine::Ref<engine::RecyclingScroller> scroller;
    engine::Ref<TreasureGroupCellView> cellView;

    // The scroll view reports to this pager; the first page is current.
    void Init();
    void SetList(std::vector<std::shared_ptr<TreasureGroupCellData>> groups) { list = std::move(groups); }
    // The pages rebuilt and shown at the current page (the first when the current index is gone).
    void ReloadData();
    void JumpTo(int index, engine::Ease easing, float seconds);
    void AddOnJumpStartCallback(std::function<void(int)> callback) { onJumpStartCallback = std::move(callback); }
    void AddOnJumpCompletedCallback(std::function<void(int)> callback) { onJumpCompletedCallback = std::move(callback); }
    void AddOnSwipeCallback(std::function<void(int)> callback) { onSwipeCallback = std::move(callback); }
    int CurrentIndex() const { return currentIndex; }

    int GetNumberOfCells(engine::RecyclingScroller& scroller) override;
    float GetCellViewSize(engine::RecyclingScroller& scroller, int dataIndex) override;
    engine::RecyclingScrollerCell* GetCellView(engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

protected:
    void Update() override;

private:
    void FinishJump();

    std::function<void(int)> onJumpStartCallback;
    std::function<void(int)> onJumpCompletedCallback;
    std::function<void(int)> onSwipeCallback;
    engine::Ease jumpEasing = engine::Ease::OutExpo;
    float jumpFrom = 0, jumpTo = 0, jumpSeconds = 0, jumpTime = 0;
};

}  // namespace game
