#pragma once
// The cell variant of a follower merchandise: the follower's thumbnail when the row has no picture of
// its own, the quantity as "x{0}", and instead of the price "これ以上強化できません" when the player holds
// the follower at its maximum plus, or the lock line while a rank or stage condition is unmet.
#include "screens/shop/ShopMerchandiseViewBase.h"

namespace game {

class CharacterMerchandiseView : public ShopMerchandiseViewBase {
    ENGINE_COMPONENT(CharacterMerchandiseView)

public:
    static constexpr const char* QuantityText = "x{0}";
    static constexpr const char* MaxPlusText = "これ以上強化できません";
    static constexpr const char* LockedText = "{0}購入できません";

    void SetData(std::shared_ptr<ShopMerchandisesScrollerData> data) override;
};

}  // namespace game
