/*
 * Feeds the rows of the roll to a recycling scroller as its delegate: the scroller asks for the
 * number of rows, their heights and the cells. Height and cell both come from TemplateOf, so a row
 * is as high as the template it is drawn from, apart from rows that show nothing.
 */
#include "screens/credits/CreditScrollView.h"

#include "engine/Transform.h"

namespace game {

using DataType = CreditDataConfig::DataType;
using ImageType = CreditDataConfig::ImageType;

void CreditCellView::SetData(const std::string& text) {
    if (engine::Text* label = textLbl.Get()) label->text = text;
}

void CreditScrollView::Awake() {
    if (engine::RecyclingScroller* list = scroller.Get()) list->SetDelegate(this);
}

void CreditScrollView::Initialize(std::vector<CreditDataConfig::CellData> rows) {
    creditDataList = std::move(rows);
    if (engine::RecyclingScroller* list = scroller.Get()) {
        // Setting the delegate here too makes Initialize independent of whether Awake has run. The
        // rows are stored before the reload, which asks for them.
        list->SetDelegate(this);
        list->ReloadData(0);
    }
}

CreditCellView* CreditScrollView::TemplateOf(const CreditDataConfig::CellData& row) const {
    switch (row.DataType) {
        case DataType::POSITION: return positionCell.Get();
        case DataType::NAME: return nameCell.Get();
        case DataType::IMAGE: {
            const int logo = static_cast<int>(row.ImageType);
            // The logos start at 1 in the enum and at 0 in the vector, so QUISTO (6) uses
            // logoCells[5]. A logo outside the vector falls back to the space cell.
            if (logo >= 1 && logo <= static_cast<int>(logoCells.size())) return logoCells[static_cast<size_t>(logo - 1)].Get();
            return spaceCell.Get();
        }
        case DataType::SPACE:
        case DataType::NONE: break;
    }
    return spaceCell.Get();
}

float CreditScrollView::HeightOf(const CreditDataConfig::CellData& row) const {
    // Such a row keeps its index in the list; the height has to be 0 here because TemplateOf would
    // give it the space template.
    if (row.DataType == DataType::NONE) return 0;
    if (row.DataType == DataType::IMAGE && row.ImageType == ImageType::NONE) return 0;
    const CreditCellView* cell = TemplateOf(row);
    return cell ? cell->gameObject()->rectTransform()->sizeDelta.y : 0;
}

int CreditScrollView::GetNumberOfCells(engine::RecyclingScroller&) { return static_cast<int>(creditDataList.size()); }

float CreditScrollView::GetCellViewSize(engine::RecyclingScroller&, int dataIndex) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(creditDataList.size())) return 0;
    return HeightOf(creditDataList[static_cast<size_t>(dataIndex)]);
}

engine::RecyclingScrollerCell* CreditScrollView::GetCellView(engine::RecyclingScroller& list, int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(creditDataList.size())) return nullptr;
    const CreditDataConfig::CellData& row = creditDataList[static_cast<size_t>(dataIndex)];
    CreditCellView* cellTemplate = TemplateOf(row);
    if (!cellTemplate) return nullptr;
    CreditCellView* cell = list.GetCellView(cellTemplate);
    // Cells are reused, so the text of an earlier row must be replaced. The other templates have
    // no label.
    if (row.DataType == DataType::POSITION || row.DataType == DataType::NAME) cell->SetData(row.Content);
    return cell;
}

}  // namespace game
