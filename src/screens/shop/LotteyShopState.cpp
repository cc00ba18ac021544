/*
 * Runs a lottery purchase through the steps inherited from the Basic state: check, confirm, send,
 * and read again when the queue has drained. The isApiCalling flag blocks further buy buttons from
 * Prepare until OnBuyCompleted clears it.
 */
#include "screens/shop/LotteyShopState.h"

#include "net/API.h"
#include "net/Endpoints.h"
#include "screens/shop/ShopSceneController.h"

namespace game {

void LotteyShopState::OnBuyButton(std::shared_ptr<ShopMerchandisesScrollerData> data) {
    if (isApiCalling || !data) return;
    if (!CheckShopOpen(*data)) return;
    if (!CheckExperienceAndGemBalance(*data, false)) return;
    // Taken in its own statement because the next call moves data away.
    const std::string tag = GetPictgramAt(data->CostType);
    Confirm(std::move(data), tag);
}

void LotteyShopState::Buy(std::shared_ptr<ShopMerchandisesScrollerData> data) {
    if (!ReadyToSend()) return;
    auto buy = ShopLotteryMerchandiseBuyAPI::CreateRequest();
    buy->Form.shop_lottery_id = data->ShopLotteryId;
    buy->Form.shop_lottery_merchandise_id = data->MerchandiseId;
    // Must come before Call, so that the completion handlers are attached when the answer arrives.
    Prepare(*buy, data, false);
    API::Instance()->Call(buy);
    WatchForDrop();
}

void LotteyShopState::OnBuyCompleted() {
    isApiCalling = false;
    if (controller) {
        controller->SyncData();
        controller->UpdateHUD();
    }
}

}  // namespace game
