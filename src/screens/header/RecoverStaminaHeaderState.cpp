/*
 * Runs the stamina refill from the choice of means to the closing notice. Enter shows either the
 * full notice or a select box with rows for two items, gems and, when offered, an advertisement.
 * Item and gem rows can lead to ShowConfimation: an item is applied at once, while gems go through
 * a server request and the notice waits for its completion. The advertisement row needs no
 * confirmation and applies its refill in the placement's callback. Callbacks that may run late
 * test a reference to the controller before they use this state.
 */
#include "screens/header/RecoverStaminaHeaderState.h"

#include <memory>

#include "data/MasterCharacters.h"
#include "data/UserTables.h"
#include "engine/TextFormat.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/RealTime.h"
#include "net/APIManager.h"
#include "net/Endpoints.h"
#include "screens/header/AdvertisementStaminaRecoverController.h"
#include "screens/header/HeaderStateHelpers.h"
#include "screens/home/LocalNotificationController.h"
#include "screens/home/OfferWallConnector.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxOneButton.h"

namespace game {

namespace {

using UseItemDataModel = HeaderSceneController::UseItemDataModel;
using States = HeaderSceneController::States;
using namespace HeaderStateHelpers;

}  // namespace

void RecoverStaminaHeaderState::Enter() {
    HeaderSceneController::HeaderDataModel& model = controller->Model();
    // Stamina equal to the maximum counts as full: 99 of 100 opens the select box, 100 of 100 the
    // notice.
    if (model.CurrentStamina() < model.StaminaMax())
        ShowSelectUseItem();
    else
        ShowFull();
}

void RecoverStaminaHeaderState::Exit() { useItemMessageBox = nullptr; }

void RecoverStaminaHeaderState::ShowFull() { ShowNotice(controller, FullMessage); }

void RecoverStaminaHeaderState::GoToIdle() { controller->ChangeState(States::Idle); }

void RecoverStaminaHeaderState::ShowSelectUseItem() {
    auto* box = CreateBox<MessageBoxUseItems>();
    if (!box) return;
    // Kept so that the confirmation can dismiss this box if the stamina fills up in the meantime.
    useItemMessageBox = box;
    box->SetTitle(Title);
    box->SetMessage(SelectMessage);
    const bool synced = HeaderSceneController::IsSyncServerTime();
    if (box->NotNetworkMessage()) box->NotNetworkMessage()->SetActive(!synced);

    // Rows appear in the order they are added: item 20, item 21, gems, then the advertisement. An
    // item without master data is left out and the rest still follow.
    for (int itemId : {SmallItemId, LargeItemId}) {
        std::shared_ptr<const Item> master = Item::GetFromID(itemId);
        if (!master) continue;
        box->AddItem(CreateUseItemData(ItemMeans(*master), master->value_1));
    }
    // The gem row has no master item behind it here, so its model is filled by hand. ContentType
    // matters beyond display: the confirmation passes it to IsGem to choose between the local and
    // the server path.
    UseItemDataModel gems;
    gems.ItemName = GemName;
    gems.ItemDispName = GemDispName;
    gems.Description = GemDescription;
    gems.PossesionNumber = controller->Model().Gem();
    gems.Consumption = GemConsumption;
    gems.ContentType = ContentType::FreeGem;
    box->AddItem(CreateUseItemData(gems, GemRecoverValue));

    // Comes before IsAdvertisementRecover, so that the offer is judged after this call.
    if (synced) AdvertisementStaminaRecoverController::SetAdvertisementRecoverData();

    HeaderSceneController::HeaderDataModel& model = controller->Model();
    if (AdvertisementStaminaRecoverController::IsAdvertisementRecover(model.CurrentStamina(), model.StaminaMax())) {
        // This amount is only for the row's text; AdvertisementStaminaRecover works it out again
        // when the refill is applied.
        const int amount = AdvertisementStaminaRecoverController::GetAdvertisementStaminaRecoverValue(model.StaminaMax());
        const std::string message = LocalizedText::GetTextFormat("AdvertisementRecoverStaminaItemMessage", amount);
        engine::Ref<HeaderSceneController> header(controller);
        box->AddItem(CreateUseAdvertisementData(
            [this, header] {
                if (header) OnAdvertisementRow();
            },
            message));
    }

    ShowReturningToIdle(controller, box);
}

// The lambda holds its own copy of the model, so the confirmation shows the owned count from when
// the row was built. Unlike the moon row, this one is always interactable.
MessageBoxUseItemData RecoverStaminaHeaderState::CreateUseItemData(const UseItemDataModel& useItemModel,
                                                                   int recoverValue) {
    return MessageBoxUseItemData(RowName(useItemModel), useItemModel.Description,
                                 engine::Format(CountFormat, useItemModel.PossesionNumber),
                                 UseOrShopButton(controller, useItemModel,
                                                 [this, useItemModel, recoverValue] {
                                                     ShowConfimation(useItemModel, recoverValue);
                                                 }),
                                 true);
}

MessageBoxUseItemAdvertisementData RecoverStaminaHeaderState::CreateUseAdvertisementData(
    std::function<void()> callback, const std::string& advertisementMessage) {
    return MessageBoxUseItemAdvertisementData(advertisementMessage, MessageBoxButtonData("", std::move(callback)));
}

void RecoverStaminaHeaderState::ShowConfimation(const UseItemDataModel& itemModel, int recoverValue) {
    auto* box = CreateBox<MessageBoxOneButton>();
    if (!box) return;
    const int current = controller->Model().CurrentStamina();
    // The count is named only when more than one is used. For gems, with 50 owned and stamina at
    // 40, the text says 20 are used and then shows 50 → 30 and 40 → 140.
    std::string message =
        itemModel.Consumption > 1
            ? engine::Format("{0}を{1}個使って\n統率力を{2}回復しますか？\n\n", itemModel.ItemName, itemModel.Consumption,
                             recoverValue)
            : engine::Format("{0}を使って\n統率力を{1}回復しますか？\n\n", itemModel.ItemName, recoverValue);
    message += engine::Format("{0}  {1} → {2}\n", itemModel.ItemName, itemModel.PossesionNumber,
                              itemModel.PossesionNumber - itemModel.Consumption);
    message += engine::Format("統率力  {0} → {1}\n", current, current + recoverValue);
    box->SetTitle(Title);
    box->SetMessage(message);
    engine::Ref<HeaderSceneController> header(controller);
    engine::Ref<MessageBoxOneButton> confirmation(box);
    // The box stays open while the gem refill is under way: it sends one charge at a time. A charge the
    // server refused and the player acknowledged is dropped from the queue, and the box may send anew.
    auto charge = std::make_shared<std::weak_ptr<UserStaminaChargeAPI::Request>>();
    // All presses share one holder through charge. It starts out empty and so counts as expired;
    // after a send it points to the request, and further presses return until that request is
    // released.
    box->SetButton(MessageBoxButtonData(UseLabel, [this, header, confirmation, charge, itemModel, recoverValue] {
        if (!header || !charge->expired()) return;
        MessageBoxManager* boxes = Manager();
        HeaderSceneController::HeaderDataModel& model = header->Model();
        // The check made in Enter is repeated on the current values, so nothing is spent on
        // stamina that is already full.
        if (model.CurrentStamina() >= model.StaminaMax()) {
            // It filled up meanwhile.
            if (boxes && useItemMessageBox) boxes->Dismiss(useItemMessageBox.Get());
            if (boxes && confirmation) boxes->Dismiss(confirmation.Get());
            ShowFull();
            return;
        }
        if (!IsGem(itemModel.ContentType)) {
            // The item path is settled within this callback. The boxes are dismissed first,
            // because a notice shown earlier would be dismissed too.
            DismissAll();
            header->RecoverStamina(recoverValue);
            header->Consume(itemModel, 1);
            ShowFinish(itemModel, recoverValue);
            return;
        }
        // Gems: the server takes them and sets the stamina; its operation brings both, and the header
        // follows the write.
        if (!IsReachableWithWarning()) return;
        APIManager* api = APIManager::Instance();
        // The returns before the send leave charge as it was, so the player can press again.
        if (!api || !api->API()) return;
        auto request = UserStaminaChargeAPI::CreateRequest();
        // The boxes close even if the header is gone; only the notice needs it. No stamina is
        // added here, since that comes with the server's answer.
        request->OnComplete += [this, header, itemModel, recoverValue](UserStaminaChargeAPI::Request&) {
            DismissAll();
            if (header) ShowFinish(itemModel, recoverValue);
        };
        // Captures nothing and looks the header up afresh, so the notification update runs whether
        // or not a header is loaded.
        request->OnCompleteQueue += [] {
            if (HeaderSceneController* loaded = HeaderSceneController::Find()) loaded->UpdateDispAdvertisementIcon();
            LocalNotificationController::UpdateStaminaPush();
        };
        *charge = request;
        // charge is set before the call, so a second press finds it in use. It is a weak pointer
        // and the local one ends with this handler, so the block lasts only while something else
        // holds the request.
        api->API()->Call(request);
    }));
    Manager()->Show(box);
}

// Only shows the notice. The refill has been applied by the time this is called, so adding it here
// would count it twice.
void RecoverStaminaHeaderState::ShowFinish(const UseItemDataModel& itemModel, int recoverValue) {
    (void)itemModel;
    (void)recoverValue;
    ShowNotice(controller, FinishMessage);
}

void RecoverStaminaHeaderState::OnAdvertisementRow() {
    // If the placement cannot be shown, the press has no effect and the select box stays open.
    if (!OfferWallConnector::CanPlacementShow(AdvertisementStaminaRecoverController::PlacementName)) return;
    engine::Ref<HeaderSceneController> header(controller);
    OfferWallConnector::ShowPlacement(AdvertisementStaminaRecoverController::PlacementName, [this, header] {
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::BGM(MusicNumber));
        if (header) AdvertisementStaminaRecover();
    });
    // The music stops here and starts again in the callback above, ahead of the header test, so it
    // comes back even if the header is gone.
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Stop(AudioRequestNames::BGM(MusicNumber));
}

void RecoverStaminaHeaderState::AdvertisementStaminaRecover() {
    // Read once, so the refill and the notice give the same number.
    const int amount =
        AdvertisementStaminaRecoverController::GetAdvertisementStaminaRecoverValue(controller->Model().StaminaMax());
    controller->RecoverStamina(amount);
    UserPlayingStatus::UpdateAdvertisement(RealTime::Now());
    AdvertisementStaminaRecoverController::SetAdvertisementRecoverNextTime();
    // The icon was refreshed by the stamina's write, before the pause was set: a refill that leaves the
    // stamina at 20 % or below must not leave it offered.
    controller->UpdateDispAdvertisementIcon();
    // Clears the select box before the notice is shown; the other order would remove the notice as
    // well.
    DismissAll();
    ShowNotice(controller, LocalizedText::GetTextFormat("AdvertisementRecoverStaminaMessage", amount));
}

}  // namespace game
