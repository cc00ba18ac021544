#pragma once
// One row of the shop's list: three merchandise positions, left to right.
#include <array>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "screens/shop/MerchandiseViewSwitcher.h"

namespace game {

class ShopMerchandisesCellView : public engine::RecyclingScrollerCell {
    ENGINE_COMPONENT(ShopMerchandisesCellView)

public:
    static constexpr int SwitcherCount = 3;
    std::array<engine::Ref<MerchandiseViewSwitcher>, SwitcherCount> switchers;

    void SetData(const std::vector<std::shared_ptr<ShopMerchandisesScrollerData>>& list, int startingIndex);
};

}  // namespace game
