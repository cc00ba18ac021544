/*
 * Hands each position of the cell its row of the list, or null past the end, so that a reused cell
 * keeps no row from its earlier place.
 */
#include "screens/shop/ShopMerchandisesCellView.h"

namespace game {

void ShopMerchandisesCellView::SetData(const std::vector<std::shared_ptr<ShopMerchandisesScrollerData>>& list,
                                       int startingIndex) {
    for (int k = 0; k < SwitcherCount; ++k) {
        // With 7 rows, the cell starting at 6 gets row 6 and two nulls.
        const int index = startingIndex + k;
        if (!switchers[static_cast<size_t>(k)]) continue;
        switchers[static_cast<size_t>(k)]->SetData(
            index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr, index);
    }
}

}  // namespace game
