#pragma once
// The state registered for Lottery shops. Lottery shops get no tab, so it is never entered; it buys
// as the Basic state does, checking only the experience and gem balances, with no sound, no mission
// report and no error handler of its own.
#include "screens/shop/BasicShopState.h"

namespace game {

class LotteyShopState : public BasicShopState {
public:
    explicit LotteyShopState(ShopSceneController* controller) : BasicShopState(controller) {}
};

}  // namespace game
