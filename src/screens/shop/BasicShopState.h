#pragma once
// The state of a Basic shop. Entering refreshes the rows and tabs and wires the shown rows. Buying:
// a balance that does not cover the price stops with its box (an experience shortage offers the tab
// of a shop that sells experience, when there is one); otherwise a confirmation, then the request
// "/shop/basic/merchandise/buy" with the row's id. Its answer shows the purchased box at once; once
// the queue has drained (the server's operations applied) the rows, tabs and balances are read again.
// One purchase at a time: buy buttons do nothing while one is under way, until it completes or the
// request is dropped after a failure. A shop maintenance answer shows its own box, which leads home.
#include <memory>

#include "net/APIErrorHandler.h"
#include "net/Endpoints.h"
#include "screens/shop/ShopState.h"
#include "ui/MessageBoxOneButton.h"

namespace game {

class BasicShopState : public ShopState {
public:
    static constexpr const char* ItemShortageMessage = "{0}{1}が足りないので\n購入できません";
    static constexpr const char* ShortageMessage = "{0}{1}が足りません\nショップで購入しますか？";
    static constexpr const char* ShopButton = "ショップへ";
    static constexpr const char* ConfirmMessage = "{0}{1}を消費して{2}を入手します\n\nよろしいですか？";
    static constexpr const char* ConfirmButton = "購入する\n{0}{1}";
    static constexpr const char* PurchasedMessage = "{0}を\n購入しました！";
    static constexpr const char* MaintenanceMessage = "ショップはメンテナンス中です。\n{0}\n購入はキャンセルされます。";
    static constexpr const char* HomeButton = "ぽむたの\nへや";
    static constexpr const char* HomeSceneName = "Home";
    static constexpr int PurchasedSound = 25;
    static constexpr int ShopMaintenanceCode = 10;

    explicit BasicShopState(ShopSceneController* controller) : ShopState(controller) {}
    // A purchase still under way when the scene goes leaves no handler behind in the API's chain.
    ~BasicShopState() override;

    engine::Task<> Enter() override;
    void OnBuyButton(std::shared_ptr<ShopMerchandisesScrollerData> data) override;
    void OnBuyCompleted();

protected:
    // The balance check of the price; false when a shortage box was shown.
    bool CheckBalance(const ShopMerchandisesScrollerData& data);
    void Confirm(std::shared_ptr<ShopMerchandisesScrollerData> data);
    void Buy(std::shared_ptr<ShopMerchandisesScrollerData> data);
    // After a failure of the purchase: once the queue has settled without completing it, the
    // purchase is over.
    engine::Task<> WatchDropped(int purchase);
    bool OnError(IAPIRequest& request);

    std::shared_ptr<APIErrorHandler> errorHandler;
    std::shared_ptr<ShopBasicMerchandiseBuyAPI::Request> request;
    engine::Ref<MessageBoxOneButton> confirmBox;
    int purchaseNumber = 0;
    bool watching = false;
};

}  // namespace game
