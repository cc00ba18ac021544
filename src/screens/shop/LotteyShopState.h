#pragma once
// The state of a lottery shop (such a shop gets no tab in the scene's own build). Entering and leaving
// are the Basic state's. Buying checks only the experience and gem balances, with the Basic state's
// boxes, whose "ショップへ" closes only the shortage box (after an experience shortage it then opens
// the tab of a shop that sells experience); confirms with the price's pictograph; and sends
// "/shop/lottery/merchandise/buy" with the row's slot and merchandise. Its answer closes the detail
// and confirm boxes and shows the purchased box, without a sound; once the queue has drained the rows
// and tabs are read again. Failures are left to the API manager's handling: the state has no error
// handler of its own, and a purchase dropped after a failure is over, so buy buttons work again.
#include <memory>

#include "screens/shop/BasicShopState.h"

namespace game {

class LotteyShopState : public BasicShopState {
public:
    explicit LotteyShopState(ShopSceneController* controller) : BasicShopState(controller) {}

    void OnBuyButton(std::shared_ptr<ShopMerchandisesScrollerData> data) override;
    void OnBuyCompleted() override;

protected:
    void Buy(std::shared_ptr<ShopMerchandisesScrollerData> data) override;
};

}  // namespace game
