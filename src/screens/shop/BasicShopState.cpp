/*
 * Carries a purchase in the shop from the buy button to its result. OnBuyButton checks shop and
 * balance, Confirm asks the player, Buy sends the request, and OnPurchased and OnBuyCompleted
 * announce the result and refresh the screen. The flag isApiCalling marks a purchase under way and
 * blocks a second one, while request and errorHandler belong to that purchase. When a failed
 * request is dropped, no completion arrives, so WatchDropped ends the purchase instead.
 */
#include "screens/shop/BasicShopState.h"

#include <algorithm>

#include "data/UserDataServices.h"
#include "data/UserTables.h"
#include "engine/TextFormat.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/SceneStacker.h"
#include "net/API.h"
#include "net/APIManager.h"
#include "net/APIResult.h"
#include "net/Endpoints.h"
#include "screens/shop/ShopBoxes.h"
#include "screens/shop/ShopSceneController.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/TextHelper.h"

namespace game {

// The handler captures this state as a plain pointer, so it has to be taken out of the API before
// the state goes.
BasicShopState::~BasicShopState() {
    if (!errorHandler) return;
    if (API* api = API::Instance()) api->RemoveHandler(errorHandler);
}

engine::Task<> BasicShopState::Enter() {
    if (controller) {
        controller->SyncData();
        controller->UpdateHUD();
        // The callback holds the state as a plain pointer and tests only the scene, so it depends
        // on the state living as long as the scene does. The other callbacks here follow the same
        // pattern.
        ShopState* self = this;
        engine::Ref<ShopSceneController> scene(controller);
        controller->Model().SetOnSelectedCallback(
            [self, scene](int index) {
                if (scene) self->OnMerchandiseSelected(index);
            },
            controller->CurrentShopId());
    }
    engine::Task<> base = ShopState::Enter();
    co_await base;
}

// Returns true when the player can pay. Item prices are compared with the held amount here, other
// prices in CheckExperienceAndGemBalance; a shortage shows its own message, so callers just stop
// on false.
bool BasicShopState::CheckBalance(const ShopMerchandisesScrollerData& data) {
    if (data.CostType != ShopCostType::Item) return CheckExperienceAndGemBalance(data, true);
    if (ShopBoxes::HeldItem(data.CostItemId) >= data.Cost) return true;
    ShopBoxes::ShowSimple(engine::Format(ItemShortageMessage, TextHelper::GetTagFromItemID(data.CostItemId), data.Cost));
    return false;
}

// The flag closeEveryBox matters only in the shortage box, where its button then closes every open
// box. A missing playing status counts as a shortage, and holding exactly the price is enough: 300
// against a cost of 300 passes.
bool BasicShopState::CheckExperienceAndGemBalance(const ShopMerchandisesScrollerData& data, bool closeEveryBox) {
    std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
    auto closeAll = [closeEveryBox] {
        if (MessageBoxManager* boxes = MessageBoxManager::Instance(); boxes && closeEveryBox) boxes->DismissAll();
    };
    switch (data.CostType) {
        case ShopCostType::Experience:
            if (!status || status->exp < data.Cost) {
                engine::Ref<ShopSceneController> scene(controller);
                ShopBoxes::ShowOneButton(engine::Format(ShortageMessage, GetPictgramAt(ShopCostType::Experience), data.Cost),
                                         ShopButton, [scene, closeAll] {
                                             // The boxes are closed before the experience shop
                                             // opens. The gem case below has no such step: its
                                             // button only runs closeAll.
                                             closeAll();
                                             if (scene) scene->OpenExperienceShop();
                                         });
                return false;
            }
            return true;
        case ShopCostType::Gem:
            if (!status || status->TotalGem() < data.Cost) {
                ShopBoxes::ShowOneButton(engine::Format(ShortageMessage, GetPictgramAt(ShopCostType::Gem), data.Cost),
                                         ShopButton, closeAll);
                return false;
            }
            return true;
        default: return true;
    }
}

void BasicShopState::OnBuyButton(std::shared_ptr<ShopMerchandisesScrollerData> data) {
    if (isApiCalling || !data) return;
    if (!CheckShopOpen(*data)) return;
    if (!CheckBalance(*data)) return;
    // Built before data is moved into Confirm, because the pointer is empty afterwards.
    const std::string tag =
        data->CostType == ShopCostType::Item ? TextHelper::GetTagFromItemID(data->CostItemId) : GetPictgramAt(data->CostType);
    Confirm(std::move(data), tag);
}

void BasicShopState::Confirm(std::shared_ptr<ShopMerchandisesScrollerData> data, const std::string& tag) {
    engine::Ref<ShopSceneController> scene(controller);
    BasicShopState* self = this;
    MessageBoxOneButton* box = ShopBoxes::ShowOneButton(
        engine::Format(ConfirmMessage, tag, data->Cost, data->MerchandiseName), engine::Format(ConfirmButton, tag, data->Cost),
        {});
    if (!box) return;
    // Kept so that OnPurchased can dismiss the box, which its own button does not close.
    confirmBox = box;
    // The confirm button leaves the box open until the purchase answers.
    box->SetButton(MessageBoxButtonData(engine::Format(ConfirmButton, tag, data->Cost), [self, scene, data] {
        if (scene) self->Buy(data);
    }));
}

// Asked again at the moment of sending: the confirm box stays open, so its button can be pressed a
// second time while the first request is running. The reachability test comes last because it may
// show a warning.
bool BasicShopState::ReadyToSend() {
    if (isApiCalling) return false;
    APIManager* manager = APIManager::Instance();
    return manager && API::Instance() && manager->CheckReachableAndShowWarningMessage();
}

void BasicShopState::Buy(std::shared_ptr<ShopMerchandisesScrollerData> data) {
    if (!ReadyToSend()) return;
    API* api = API::Instance();
    auto buy = ShopBasicMerchandiseBuyAPI::CreateRequest();
    buy->Form.shop_basic_merchandise_id = data->MerchandiseId;
    Prepare(*buy, data, true);
    engine::Ref<ShopSceneController> scene(controller);
    BasicShopState* self = this;
    errorHandler = std::make_shared<APIErrorHandler>(
        [self, scene](IAPIRequest& failed) { return scene ? self->OnError(failed) : false; }, 1);
    // The handler and request are both in place before the call, so a failure finds the handler
    // registered and OnError can recognize its request.
    api->AddErrorHandler(errorHandler);
    request = buy;
    api->Call(buy);
}

void BasicShopState::OnPurchased(const ShopMerchandisesScrollerData& data, bool withSound) {
    if (AudioPlayer* audio = AudioPlayer::Instance(); audio && withSound) audio->Play(AudioRequestNames::SE(PurchasedSound));
    // The purchase's boxes are dismissed before the success message is shown, so it does not
    // appear on top of them.
    if (MessageBoxManager* boxes = MessageBoxManager::Instance()) {
        if (messageBox) boxes->Dismiss(messageBox.Get());
        if (confirmBox) boxes->Dismiss(confirmBox.Get());
    }
    ShopBoxes::ShowSimple(engine::Format(PurchasedMessage, data.MerchandiseName));
}

void BasicShopState::WatchForDrop() {
    if (watching || !controller) return;
    // Set before the coroutine starts, since WatchDropped clears it at its end. Repeated errors of
    // one purchase therefore share a single watcher.
    watching = true;
    controller->StartCoroutine(WatchDropped());
}

bool BasicShopState::OnError(IAPIRequest& failed) {
    // Failures of other requests are not handled here. For this purchase the watcher starts on any
    // error code, but only the maintenance code gets its own box and returns true.
    if (&failed != request.get()) return false;
    WatchForDrop();
    if (request->Result.response_code != ShopMaintenanceCode) return false;
    const std::string note = request->Result.ErrorMessage();
    engine::Ref<ShopSceneController> scene(controller);
    BasicShopState* self = this;
    // A copy of its own lets the button remove the handler even when the scene, and with it access
    // to the state, is gone.
    std::shared_ptr<APIErrorHandler> handler = errorHandler;
    ShopBoxes::ShowOneButton(engine::Format(MaintenanceMessage, note), HomeButton, [self, scene, handler] {
        if (API* api = API::Instance()) {
            api->Clear();
            api->ResolveError();
        }
        if (SceneStacker* stacker = SceneStacker::Instance()) stacker->ClearAndPush(HomeSceneName);
        if (MessageBoxManager* boxes = MessageBoxManager::Instance()) boxes->DismissAll();
        if (API* api = API::Instance()) api->RemoveHandler(handler);
        if (scene) self->isApiCalling = false;
    }, false);
    return true;
}

engine::Task<> BasicShopState::WatchDropped() {
    engine::Ref<ShopSceneController> scene(controller);
    // Waits until no error is open, no call is running and the queue is empty. A missing API ends
    // the wait as well.
    engine::WaitWhile settling([] {
        API* api = API::Instance();
        return api && (api->IsWaitingErrorSolution() || api->IsCalling() || !api->RequestQueue().empty());
    });
    co_await settling;
    if (!scene) co_return;
    watching = false;
    // If a retry succeeded, OnBuyCompleted has already cleared the flag and nothing is left to do
    // here.
    if (isApiCalling) {
        // Nothing is queued any more, so the purchase's request was dropped: no completion will come.
        isApiCalling = false;
        if (API* api = API::Instance()) api->RemoveHandler(errorHandler);
        request.reset();
    }
}

// Ends the purchase first, so that a watcher still waiting finds the flag cleared, and then reads
// the data again to show the balance after the purchase. The follower progress hook is optional
// and is skipped when none is installed.
void BasicShopState::OnBuyCompleted() {
    isApiCalling = false;
    if (API* api = API::Instance()) api->RemoveHandler(errorHandler);
    request.reset();
    if (UserDataServices::Installed().ProgressForFollowerChange) UserDataServices::Installed().ProgressForFollowerChange();
    if (controller) {
        controller->SyncData();
        controller->UpdateHUD();
    }
}

}  // namespace game
