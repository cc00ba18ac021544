#pragma once
// The cell variant of every merchandise that is not a follower: the item's icon when the row has no
// picture of its own, the quantity as "{0}" (hidden for one piece), and the price, or the lock line
// while a rank or stage condition is unmet.
#include "screens/shop/ShopMerchandiseViewBase.h"

namespace game {

class ItemMerchandiseView : public ShopMerchandiseViewBase {
    ENGINE_COMPONENT(ItemMerchandiseView)

public:
    static constexpr const char* QuantityText = "{0}";

    void SetData(std::shared_ptr<ShopMerchandisesScrollerData> data) override;
};

}  // namespace game
