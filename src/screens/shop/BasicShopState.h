#pragma once
// The state of a Basic shop. Entering refreshes the rows and tabs and wires the shown rows. Buying:
// a balance that does not cover the price stops with its box (an experience shortage offers the tab
// of a shop that sells experience, when there is one); otherwise a confirmation, then the request
// "/shop/basic/merchandise/buy" with the row's id. Its answer shows the purchased box at once; once
// the queue has drained (the server's operations applied) the rows, tabs and balances are read again.
// One purchase at a time: buy buttons do nothing while one is under way, until it completes or the
// request is dropped after a failure. A shop maintenance answer shows its own box, which leads home.
#include <memory>
#include <string>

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
    virtual void OnBuyCompleted();

protected:
    // The balance check of the price; false when a shortage box was shown.
    bool CheckBalance(const ShopMerchandisesScrollerData& data);
    // The experience and gem part of it (other cost types pass). The shortage box's button closes
    // every open box when closeEveryBox, else only itself; after an experience shortage it then
    // opens the tab of a shop that sells experience.
    bool CheckExperienceAndGemBalance(const ShopMerchandisesScrollerData& data, bool closeEveryBox);
    // The confirmation box with the price shown after tag; its button buys.
    void Confirm(std::shared_ptr<ShopMerchandisesScrollerData> data, const std::string& tag);
    virtual void Buy(std::shared_ptr<ShopMerchandisesScrollerData> data);
    // Whether a purchase may go out now: none under way and the server reachable (else the warning box).
    bool ReadyToSend();
    // Wires a purchase request before it is queued: its answer closes the detail and confirm boxes
    // and shows the purchased box (after the purchase sound when withSound); once the queue has
    // drained, OnBuyCompleted. The purchase is under way from here on.
    template <class Request>
    void Prepare(Request& buy, std::shared_ptr<ShopMerchandisesScrollerData> data, bool withSound);
    void OnPurchased(const ShopMerchandisesScrollerData& data, bool withSound);
    // Once the queue has settled without completing the purchase (the request was dropped after a
    // failure), the purchase is over.
    void WatchForDrop();
    engine::Task<> WatchDropped();
    bool OnError(IAPIRequest& request);

    std::shared_ptr<APIErrorHandler> errorHandler;
    std::shared_ptr<ShopBasicMerchandiseBuyAPI::Request> request;
    engine::Ref<MessageBoxOneButton> confirmBox;
    int purchaseNumber = 0;
    bool watching = false;
};

template <class Request>
void BasicShopState::Prepare(Request& buy, std::shared_ptr<ShopMerchandisesScrollerData> data, bool withSound) {
    engine::Ref<ShopSceneController> scene(controller);
    BasicShopState* self = this;
    const int purchase = ++purchaseNumber;
    buy.OnComplete += [self, scene, data, withSound](Request&) {
        if (scene) self->OnPurchased(*data, withSound);
    };
    isApiCalling = true;
    buy.OnCompleteQueue += [self, scene, purchase] {
        if (scene && self->purchaseNumber == purchase) self->OnBuyCompleted();
    };
}

}  // namespace game
