#pragma once
// The staff roll on a recycling scroller: one cell per row, from the template of the row's type (a
// logo row from its logo's template); rows that show nothing take no height.
#include <vector>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "framework/ComponentBase.h"
#include "screens/credits/CreditDataConfig.h"

namespace game {

class CreditCellView : public engine::RecyclingScrollerCell {
    ENGINE_COMPONENT(CreditCellView)

    // Absent on the space and logo cells.
    engine::Ref<engine::Text> textLbl;

    void SetData(const std::string& text);
};

class CreditScrollView : public ComponentBase, public engine::IRecyclingScrollerDelegate {
    ENGINE_COMPONENT(CreditScrollView)

    CreditScrollView() = default;
    CreditScrollView(const CreditScrollView& other)
        : ComponentBase(other), scroller(other.scroller), scrollRect(other.scrollRect), spaceCell(other.spaceCell),
          positionCell(other.positionCell), nameCell(other.nameCell), logoCells(other.logoCells) {}

    engine::Ref<engine::RecyclingScroller> scroller;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<CreditCellView> spaceCell;
    engine::Ref<CreditCellView> positionCell;
    engine::Ref<CreditCellView> nameCell;
    // One per logo, in the order of CreditDataConfig::ImageType from TAVRIN.
    std::vector<engine::Ref<CreditCellView>> logoCells;

    engine::ScrollRect* GetScrollRect() const { return scrollRect.Get(); }

    // Shows the rows from the top.
    void Initialize(std::vector<CreditDataConfig::CellData> rows);
    const std::vector<CreditDataConfig::CellData>& Rows() const { return creditDataList; }

    // The template of a row and its height.
    CreditCellView* TemplateOf(const CreditDataConfig::CellData& row) const;
    float HeightOf(const CreditDataConfig::CellData& row) const;

    int GetNumberOfCells(engine::RecyclingScroller& scroller) override;
    float GetCellViewSize(engine::RecyclingScroller& scroller, int dataIndex) override;
    engine::RecyclingScrollerCell* GetCellView(engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

protected:
    void Awake() override;

private:
    std::vector<CreditDataConfig::CellData> creditDataList;
};

}  // namespace game
