#pragma once
// One position of a list cell: the variants it can show (views[0] the follower variant, views[1] the
// item variant); it shows the one that fits the row, or nothing without a row.
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "framework/ComponentBase.h"
#include "screens/shop/ShopMerchandiseViewBase.h"

namespace game {

class MerchandiseViewSwitcher : public ComponentBase {
    ENGINE_COMPONENT(MerchandiseViewSwitcher)

public:
    std::vector<engine::Ref<ShopMerchandiseViewBase>> views;

    void SetData(std::shared_ptr<ShopMerchandisesScrollerData> data, int dataIndex);
    // The variant shown; null for an empty position.
    ShopMerchandiseViewBase* Shown() const;
};

}  // namespace game
