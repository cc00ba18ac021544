/*
 * Keeps the rows of the shown shop and serves them to a scroller as its delegate. The scroller and
 * the cell prototype have to be set before Init. SetList only stores rows; ReloadData then makes
 * the scroller ask for them again.
 */
#pragma once
// The shop's merchandise list: the shown rows in a recycling scroller, three to a cell, each cell
// 390 high; only the cells in view exist.
#include <memory>
#include <vector>

#include "data/Enumerations.h"
#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "framework/ComponentBase.h"
#include "screens/shop/ShopMerchandisesCellView.h"

namespace game {

class ShopMerchandisesScrollerController : public ComponentBase, public engine::IRecyclingScrollerDelegate {
    ENGINE_COMPONENT(ShopMerchandisesScrollerController)

public:
    // Has to equal the cell's SwitcherCount: a larger value would skip rows between cells, a
    // smaller one would show rows twice.
    static constexpr int NumberOfCellsPerRow = 3;
    static constexpr float CellHeight = 390;

    ShopMerchandisesScrollerController() = default;
    // A copy takes only the two references; its list starts empty and its state at the default.
    ShopMerchandisesScrollerController(const ShopMerchandisesScrollerController& other)
        : ComponentBase(other), merchandiseCellView(other.merchandiseCellView), scroller(other.scroller) {}

    // Shared with the shop's model, so a change to a row's fields is seen here without a new list.
    std::vector<std::shared_ptr<ShopMerchandisesScrollerData>> list;
    engine::Ref<ShopMerchandisesCellView> merchandiseCellView;
    engine::Ref<engine::RecyclingScroller> scroller;
    game::ShopType CurrentState{};

    void Init();
    void SetList(std::vector<std::shared_ptr<ShopMerchandisesScrollerData>> rows) { list = std::move(rows); }
    void ReloadData();
    void ClearAll();
    void SetScrollPosition(float position);
    void ChangeState(game::ShopType state) { CurrentState = state; }

    int GetNumberOfCells(engine::RecyclingScroller& scroller) override;
    float GetCellViewSize(engine::RecyclingScroller& scroller, int dataIndex) override;
    engine::RecyclingScrollerCell* GetCellView(engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;
};

}  // namespace game
