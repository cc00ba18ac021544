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

BasicShopState::~BasicShopState() {
    if (!errorHandler) return;
    if (API* api = API::Instance()) api->RemoveHandler(errorHandler);
}

engine::Task<> BasicShopState::Enter() {
    if (controller) {
        controller->SyncData();
        controller->UpdateHUD();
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

bool BasicShopState::CheckBalance(const ShopMerchandisesScrollerData& data) {
    std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
    switch (data.CostType) {
        case ShopCostType::Item:
            if (ShopBoxes::HeldItem(data.CostItemId) < data.Cost) {
                ShopBoxes::ShowSimple(engine::Format(ItemShortageMessage, TextHelper::GetTagFromItemID(data.CostItemId), data.Cost));
                return false;
            }
            return true;
        case ShopCostType::Experience:
            if (!status || status->exp < data.Cost) {
                engine::Ref<ShopSceneController> scene(controller);
                ShopBoxes::ShowOneButton(engine::Format(ShortageMessage, GetPictgramAt(ShopCostType::Experience), data.Cost),
                                         ShopButton, [scene] {
                                             if (MessageBoxManager* boxes = MessageBoxManager::Instance()) boxes->DismissAll();
                                             if (scene) scene->OpenExperienceShop();
                                         });
                return false;
            }
            return true;
        case ShopCostType::Gem:
            if (!status || status->TotalGem() < data.Cost) {
                ShopBoxes::ShowOneButton(engine::Format(ShortageMessage, GetPictgramAt(ShopCostType::Gem), data.Cost),
                                         ShopButton, [] {
                                             if (MessageBoxManager* boxes = MessageBoxManager::Instance()) boxes->DismissAll();
                                         });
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
    Confirm(std::move(data));
}

void BasicShopState::Confirm(std::shared_ptr<ShopMerchandisesScrollerData> data) {
    const std::string tag =
        data->CostType == ShopCostType::Item ? TextHelper::GetTagFromItemID(data->CostItemId) : GetPictgramAt(data->CostType);
    engine::Ref<ShopSceneController> scene(controller);
    BasicShopState* self = this;
    MessageBoxOneButton* box = ShopBoxes::ShowOneButton(
        engine::Format(ConfirmMessage, tag, data->Cost, data->MerchandiseName), engine::Format(ConfirmButton, tag, data->Cost),
        {});
    if (!box) return;
    confirmBox = box;
    // The confirm button leaves the box open until the purchase answers.
    box->SetButton(MessageBoxButtonData(engine::Format(ConfirmButton, tag, data->Cost), [self, scene, data] {
        if (scene) self->Buy(data);
    }));
}

void BasicShopState::Buy(std::shared_ptr<ShopMerchandisesScrollerData> data) {
    if (isApiCalling) return;
    APIManager* manager = APIManager::Instance();
    API* api = API::Instance();
    if (!manager || !api) return;
    if (!manager->CheckReachableAndShowWarningMessage()) return;
    auto buy = ShopBasicMerchandiseBuyAPI::CreateRequest();
    buy->Form.shop_basic_merchandise_id = data->MerchandiseId;
    engine::Ref<ShopSceneController> scene(controller);
    BasicShopState* self = this;
    const int purchase = ++purchaseNumber;
    buy->OnComplete += [self, scene, data](ShopBasicMerchandiseBuyAPI::Request&) {
        if (!scene) return;
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::SE(PurchasedSound));
        if (MessageBoxManager* boxes = MessageBoxManager::Instance()) {
            if (self->messageBox) boxes->Dismiss(self->messageBox.Get());
            if (self->confirmBox) boxes->Dismiss(self->confirmBox.Get());
        }
        ShopBoxes::ShowSimple(engine::Format(PurchasedMessage, data->MerchandiseName));
    };
    isApiCalling = true;
    buy->OnCompleteQueue += [self, scene, purchase] {
        if (scene && self->purchaseNumber == purchase) self->OnBuyCompleted();
    };
    errorHandler = std::make_shared<APIErrorHandler>(
        [self, scene](IAPIRequest& failed) { return scene ? self->OnError(failed) : false; }, 1);
    api->AddErrorHandler(errorHandler);
    request = buy;
    api->Call(buy);
}

bool BasicShopState::OnError(IAPIRequest& failed) {
    if (&failed != request.get()) return false;
    if (!watching && controller) {
        watching = true;
        controller->StartCoroutine(WatchDropped(purchaseNumber));
    }
    if (request->Result.response_code != ShopMaintenanceCode) return false;
    const std::string note = request->Result.ErrorMessage();
    engine::Ref<ShopSceneController> scene(controller);
    BasicShopState* self = this;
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

engine::Task<> BasicShopState::WatchDropped(int purchase) {
    engine::Ref<ShopSceneController> scene(controller);
    engine::WaitWhile settling([] {
        API* api = API::Instance();
        return api && (api->IsWaitingErrorSolution() || api->IsCalling() || !api->RequestQueue().empty());
    });
    co_await settling;
    if (!scene) co_return;
    watching = false;
    if (isApiCalling && purchaseNumber == purchase) {
        // The request was dropped: no completion will come.
        isApiCalling = false;
        if (API* api = API::Instance()) api->RemoveHandler(errorHandler);
        request.reset();
    }
}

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
