/*
 * Runs the header's modes: the buttons in Idle, and the boxes for refilling stamina, refilling
 * moon stamina and listing the owned items. A button either opens the shop or asks the controller
 * for a state, whose Enter opens a box; when that box starts closing, its callback asks for Idle
 * again. A refill goes from a selection box through a confirmation to a notice. Items are spent
 * through the controller, while gems are spent by a server request. Callbacks run after the method
 * that made them has returned, so they hold an engine::Ref to the header and test it before using
 * the header or the state.
 */
#include "screens/header/HeaderStates.h"

#include "data/MasterCharacters.h"
#include "data/UserTables.h"
#include "engine/TextFormat.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/RealTime.h"
#include "net/APIManager.h"
#include "net/Endpoints.h"
#include "screens/header/AdvertisementStaminaRecoverController.h"
#include "screens/home/LocalNotificationController.h"
#include "screens/home/MessageBoxPossessionItems.h"
#include "screens/home/OfferWallConnector.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/MessageBoxSimple.h"
#include "ui/TextHelper.h"
#include "ui/TextPictograph.h"

namespace game {

namespace {

using UseItemDataModel = HeaderSceneController::UseItemDataModel;
using States = HeaderSceneController::States;

MessageBoxManager* Manager() { return MessageBoxManager::Instance(); }

void DismissAll() {
    if (MessageBoxManager* manager = Manager()) manager->DismissAll();
}

bool IsReachableWithWarning() {
    // Without an APIManager the result is false and no warning is shown, so callers treat that
    // like an unreachable server.
    APIManager* manager = APIManager::Instance();
    return manager && manager->CheckReachableAndShowWarningMessage();
}

// A box with an empty title and the message, closed by its cancel button; when it starts closing the
// header (if still loaded) goes back to Idle.
void ShowNotice(HeaderSceneController* controller, const std::string& message) {
    MessageBoxManager* manager = Manager();
    if (!manager) return;
    auto* box = manager->Create<MessageBoxSimple>();
    if (!box) return;
    box->SetTitle("");
    box->SetMessage(message);
    engine::Ref<HeaderSceneController> header(controller);
    box->WillDismissCallback += [header] {
        if (header) header->ChangeState(States::Idle);
    };
    manager->Show(box);
}

// The means of one item: the master row's name, id and description, one spent per use; the owned
// count and the item content type only when the player has a row for the item.
UseItemDataModel ItemMeans(const Item& master) {
    UseItemDataModel model;
    model.ItemId = master.id;
    model.ItemName = master.name;
    model.Description = master.description;
    model.Consumption = 1;
    // The scan stops at the first row with this id. With no row the count stays 0, which is below
    // the Consumption of 1, so the row gets the shop button.
    for (const UserItem& owned : DatabaseAccess::SelectFrom<UserItem>()) {
        if (owned.item_id != master.id) continue;
        model.PossesionNumber = owned.quantity;
        model.ContentType = ContentType::Item;
        break;
    }
    return model;
}

bool IsGem(ContentType type) { return type == ContentType::FreeGem || type == ContentType::PayGem; }

// The row's name: the inline icon, then the display name (or the name).
std::string RowName(const UseItemDataModel& model) {
    // Gems have no item id in their model, so the content type is tested before the id is used to
    // find an icon.
    const std::string tag = IsGem(model.ContentType) ? TextPictographExtensions::ToPictographTag(TextPictograph::Gem)
                                                     : TextHelper::GetTagFromItemID(model.ItemId);
    return tag + (model.ItemDispName.empty() ? model.ItemName : model.ItemDispName);
}

// Pads to at least two digits and does not cut longer values: 5 gives "05" and 125 gives "125".
std::string TwoDigits(int value) { return engine::Format("{0:D2}", value); }

}  // namespace

// ---- Idle

IdleHeaderState::IdleHeaderState(HeaderSceneController* controller) : HeaderState(controller) {
    struct Wire {
        engine::Button* button;
        void (IdleHeaderState::*handler)();
    };
    // The handlers are attached once, when the state is made, and stay attached while other states
    // run. Each one therefore checks CanAct itself.
    const Wire wires[] = {
        {controller->AddStaminaButton(), &IdleHeaderState::OnStaminaButton},
        {controller->AddMoonButton(), &IdleHeaderState::OnMoonButton},
        {controller->AddGemButton(), &IdleHeaderState::OnGemButton},
        {controller->AddExpButton(), &IdleHeaderState::OnExpButton},
        {controller->PossessionItemListButton(), &IdleHeaderState::OnPossessionItemListButton},
    };
    for (const Wire& wire : wires) {
        // A button that is not set in the scene is skipped, and the others still work.
        if (!wire.button) continue;
        auto handler = wire.handler;
        // The lambda keeps a plain pointer to this state, so the state object must live for as
        // long as the button can be clicked.
        wire.button->onClick += [this, handler] { (this->*handler)(); };
    }
}

bool IdleHeaderState::CanAct() const {
    // Looks at the running state, not the requested one. Two clicks before the next frame both
    // pass, and the later request replaces the earlier one.
    return controller->CurretnState() == States::Idle && !controller->IsTapLock();
}

void IdleHeaderState::OnStaminaButton() {
    if (CanAct()) controller->ChangeState(States::RecoverStamina);
}

void IdleHeaderState::OnMoonButton() {
    if (CanAct()) controller->ChangeState(States::RecoverMoon);
}

void IdleHeaderState::OnGemButton() {
    if (CanAct()) controller->GoToShop();
}

void IdleHeaderState::OnExpButton() {
    if (CanAct()) controller->GoToShop();
}

void IdleHeaderState::OnPossessionItemListButton() {
    if (CanAct()) controller->ChangeState(States::PossessionItemList);
}

// ---- RecoverStamina

void RecoverStaminaHeaderState::Enter() {
    HeaderSceneController::HeaderDataModel& model = controller->Model();
    // Below the maximum the selection opens, otherwise the full notice. With no status row both
    // values are 0, and 0 < 0 is false, so the notice is shown.
    if (model.CurrentStamina() < model.StaminaMax())
        ShowSelectUseItem();
    else
        ShowFull();
}

// Drops the reference and does not close the box.
void RecoverStaminaHeaderState::Exit() { useItemMessageBox = nullptr; }

void RecoverStaminaHeaderState::ShowFull() { ShowNotice(controller, FullMessage); }

void RecoverStaminaHeaderState::GoToIdle() { controller->ChangeState(States::Idle); }

void RecoverStaminaHeaderState::ShowSelectUseItem() {
    MessageBoxManager* manager = Manager();
    if (!manager) return;
    auto* box = manager->Create<MessageBoxUseItems>();
    if (!box) return;
    // Kept so that the confirmation's button can close this box when the stamina turns out to be
    // full.
    useItemMessageBox = box;
    box->SetTitle(Title);
    box->SetMessage(SelectMessage);
    const bool synced = HeaderSceneController::IsSyncServerTime();
    // The box's offline hint is visible while the server time is not known.
    if (box->NotNetworkMessage()) box->NotNetworkMessage()->SetActive(!synced);

    // Adds the small item's row before the large one's. An item without a master row is left out,
    // and value_1 is the amount one use restores.
    for (int itemId : {SmallItemId, LargeItemId}) {
        std::shared_ptr<const Item> master = Item::GetFromID(itemId);
        if (!master) continue;
        box->AddItem(CreateUseItemData(ItemMeans(*master), master->value_1));
    }
    // Gems have no master row here, so their means is filled by hand. The row shows ItemDispName,
    // while the confirmation text uses ItemName.
    UseItemDataModel gems;
    gems.ItemName = GemName;
    gems.ItemDispName = GemDispName;
    gems.Description = GemDescription;
    gems.PossesionNumber = controller->Model().Gem();
    gems.Consumption = GemConsumption;
    // The count is the total of the player's gems. This type gives the row the gem icon and sends
    // the confirmation down the server route, since IsGem accepts it.
    gems.ContentType = ContentType::FreeGem;
    box->AddItem(CreateUseItemData(gems, GemRecoverValue));

    // Must come before IsAdvertisementRecover below, which decides from this controller's data
    // whether the row is offered. It is skipped while the server time is unknown.
    if (synced) AdvertisementStaminaRecoverController::SetAdvertisementRecoverData();

    HeaderSceneController::HeaderDataModel& model = controller->Model();
    if (AdvertisementStaminaRecoverController::IsAdvertisementRecover(model.CurrentStamina(), model.StaminaMax())) {
        const int amount = AdvertisementStaminaRecoverController::GetAdvertisementStaminaRecoverValue(model.StaminaMax());
        const std::string message = LocalizedText::GetTextFormat("AdvertisementRecoverStaminaItemMessage", amount);
        engine::Ref<HeaderSceneController> header(controller);
        box->AddItem(CreateUseAdvertisementData(
            [this, header] {
                if (header) OnAdvertisementRow();
            },
            message));
    }

    engine::Ref<HeaderSceneController> header(controller);
    // Runs however the box closes, DismissAll included. The header holds its state objects, so
    // header is tested before this is used.
    box->WillDismissCallback += [this, header] {
        if (header) GoToIdle();
    };
    manager->Show(box);
}

MessageBoxUseItemData RecoverStaminaHeaderState::CreateUseItemData(const UseItemDataModel& useItemModel,
                                                                   int recoverValue) {
    engine::Ref<HeaderSceneController> header(controller);
    std::string buttonText;
    std::function<void()> onClick;
    // Owning exactly the Consumption is enough: 1 owned and 1 needed gives the use button, 0 owned
    // gives the shop button.
    if (useItemModel.PossesionNumber < useItemModel.Consumption) {
        buttonText = ShopLabel;
        // Closes the boxes first, so they are gone even when the reachability check fails and the
        // shop is not opened.
        onClick = [header] {
            DismissAll();
            if (IsReachableWithWarning() && header) header->GoToShop();
        };
    } else {
        buttonText = UseLabel;
        // The means is copied into the callback, so the confirmation shows the owned count from
        // when this row was built.
        onClick = [this, header, useItemModel, recoverValue] {
            if (header) ShowConfimation(useItemModel, recoverValue);
        };
    }
    return MessageBoxUseItemData(RowName(useItemModel), useItemModel.Description,
                                 engine::Format(CountFormat, useItemModel.PossesionNumber),
                                 MessageBoxButtonData(buttonText, onClick), true);
}

MessageBoxUseItemAdvertisementData RecoverStaminaHeaderState::CreateUseAdvertisementData(
    std::function<void()> callback, const std::string& advertisementMessage) {
    return MessageBoxUseItemAdvertisementData(advertisementMessage, MessageBoxButtonData("", std::move(callback)));
}

void RecoverStaminaHeaderState::ShowConfimation(const UseItemDataModel& itemModel, int recoverValue) {
    MessageBoxManager* manager = Manager();
    if (!manager) return;
    auto* box = manager->Create<MessageBoxOneButton>();
    if (!box) return;
    // Read when the confirmation opens, so the preview may start from a higher value than the
    // selection box was opened with.
    const int current = controller->Model().CurrentStamina();
    // The text names the number spent when one use takes more than one; a means with Consumption 1
    // gets the shorter sentence.
    std::string message =
        itemModel.Consumption > 1
            ? engine::Format("{0}を{1}個使って\n統率力を{2}回復しますか？\n\n", itemModel.ItemName, itemModel.Consumption,
                             recoverValue)
            : engine::Format("{0}を使って\n統率力を{1}回復しますか？\n\n", itemModel.ItemName, recoverValue);
    // Previews the count after one use: 3 owned with a Consumption of 1 reads "3 → 2".
    message += engine::Format("{0}  {1} → {2}\n", itemModel.ItemName, itemModel.PossesionNumber,
                              itemModel.PossesionNumber - itemModel.Consumption);
    // A plain sum that is not capped at the maximum: 30 now and 50 restored reads "30 → 80", even
    // when the maximum is 60.
    message += engine::Format("統率力  {0} → {1}\n", current, current + recoverValue);
    box->SetTitle(Title);
    box->SetMessage(message);
    engine::Ref<HeaderSceneController> header(controller);
    // Lets the button's callback close the very box it sits in, and test first whether that box
    // still exists.
    engine::Ref<MessageBoxOneButton> confirmation(box);
    box->SetButton(MessageBoxButtonData(UseLabel, [this, header, confirmation, itemModel, recoverValue] {
        if (!header) return;
        MessageBoxManager* boxes = Manager();
        HeaderSceneController::HeaderDataModel& model = header->Model();
        // Stamina recovers with time while the boxes are open, so it is checked again at the
        // click. At 60 of 60 the callback returns here and neither an item nor gems are spent.
        if (model.CurrentStamina() >= model.StaminaMax()) {
            // It filled up meanwhile.
            if (boxes && useItemMessageBox) boxes->Dismiss(useItemMessageBox.Get());
            // These two boxes are closed before ShowFull, so the full notice is not among the
            // boxes being dismissed.
            if (boxes && confirmation) boxes->Dismiss(confirmation.Get());
            ShowFull();
            return;
        }
        // Items are handled at once through the controller: restore the stamina, spend the item,
        // show the notice. Gems skip this block.
        if (!IsGem(itemModel.ContentType)) {
            // Comes before ShowFinish because it closes every box; after it, the finish notice
            // would be closed as well.
            DismissAll();
            header->RecoverStamina(recoverValue);
            header->Consume(itemModel, 1);
            ShowFinish(itemModel, recoverValue);
            return;
        }
        // Gems: the server takes them and sets the stamina; its operation brings both, and the header
        // follows the write.
        if (!IsReachableWithWarning()) return;
        // Up to this point the gem route has closed no box, so a return here leaves the
        // confirmation to the player.
        APIManager* api = APIManager::Instance();
        if (!api || !api->API()) return;
        auto request = UserStaminaChargeAPI::CreateRequest();
        // The answer arrives later, when the header may be gone. The boxes are closed in either
        // case, but the notice needs the header and the state it holds.
        request->OnComplete += [this, header, itemModel, recoverValue](UserStaminaChargeAPI::Request&) {
            DismissAll();
            if (header) ShowFinish(itemModel, recoverValue);
        };
        // Looks the header up afresh instead of capturing it, and updates the stamina notification
        // even when no header is loaded.
        request->OnCompleteQueue += [] {
            if (HeaderSceneController* loaded = HeaderSceneController::Find()) loaded->UpdateDispAdvertisementIcon();
            LocalNotificationController::UpdateStaminaPush();
        };
        // Sent last, once both callbacks are attached.
        api->API()->Call(request);
    }));
    manager->Show(box);
}

void RecoverStaminaHeaderState::ShowFinish(const UseItemDataModel& itemModel, int recoverValue) {
    (void)itemModel;
    (void)recoverValue;
    // The text is the same for items and gems; the item route comes here directly, the gem route
    // from the request's completion.
    ShowNotice(controller, FinishMessage);
}

void RecoverStaminaHeaderState::OnAdvertisementRow() {
    // When the placement cannot be shown the click does nothing, and the selection box stays open.
    if (!OfferWallConnector::CanPlacementShow(AdvertisementStaminaRecoverController::PlacementName)) return;
    engine::Ref<HeaderSceneController> header(controller);
    OfferWallConnector::ShowPlacement(AdvertisementStaminaRecoverController::PlacementName, [this, header] {
        // The music restarts before the header is tested, so it comes back even if the header was
        // unloaded in the meantime.
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::BGM(MusicNumber));
        if (header) AdvertisementStaminaRecover();
    });
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Stop(AudioRequestNames::BGM(MusicNumber));
}

void RecoverStaminaHeaderState::AdvertisementStaminaRecover() {
    // Worked out again from the current maximum, with the same function that gave the amount in
    // the row's text.
    const int amount =
        AdvertisementStaminaRecoverController::GetAdvertisementStaminaRecoverValue(controller->Model().StaminaMax());
    controller->RecoverStamina(amount);
    UserPlayingStatus::UpdateAdvertisement(RealTime::Now());
    AdvertisementStaminaRecoverController::SetAdvertisementRecoverNextTime();
    // The icon was refreshed by the stamina's write, before the pause was set: a refill that leaves the
    // stamina at 20 % or below must not leave it offered.
    controller->UpdateDispAdvertisementIcon();
    // Closes the selection box before the notice is created. That closing already asks for Idle,
    // and closing the notice asks for it again.
    DismissAll();
    ShowNotice(controller, LocalizedText::GetTextFormat("AdvertisementRecoverStaminaMessage", amount));
}

// ---- RecoverMoon

void RecoverMoonHeaderState::Enter() { ShowSelectUseItem(); }

void RecoverMoonHeaderState::Exit() { useItemMessageBox = nullptr; }

// Refreshes the text every frame while this state runs, which keeps the countdown moving and
// switches the message when the moon stamina becomes full.
void RecoverMoonHeaderState::Update() { UpdateSelectUseItemMsg(); }

void RecoverMoonHeaderState::GoToIdle() { controller->ChangeState(States::Idle); }

void RecoverMoonHeaderState::ShowSelectUseItem() {
    MessageBoxManager* manager = Manager();
    if (!manager) return;
    auto* box = manager->Create<MessageBoxUseItems>();
    if (!box) return;
    // Set before UpdateSelectUseItemMsg, which returns at once when this is null. In the other
    // order the box would be shown without its message until the next Update.
    useItemMessageBox = box;
    box->SetTitle(Title);
    UpdateSelectUseItemMsg();
    // Without a master row the box still opens, with its message and no item row.
    if (std::shared_ptr<const Item> master = Item::GetFromID(MoonItemId)) {
        UseItemDataModel means = ItemMeans(*master);
        // ItemMeans sets the type just for an owned item. Setting it here gives an item the player
        // does not own the same type.
        means.ContentType = ContentType::Item;
        box->AddItem(CreateUseItemData(means, *master));
    }
    engine::Ref<HeaderSceneController> header(controller);
    box->WillDismissCallback += [this, header] {
        if (header) GoToIdle();
    };
    manager->Show(box);
}

void RecoverMoonHeaderState::UpdateSelectUseItemMsg() {
    // Nothing to refresh when no selection box was created or when it no longer exists.
    if (!useItemMessageBox) return;
    HeaderSceneController::HeaderDataModel& model = controller->Model();
    useItemMessage.clear();
    if (model.CurrentMoon() < model.MoonMax()) {
        // The countdown needs the server time; while that is unknown a fixed message takes its
        // place.
        if (HeaderSceneController::IsSyncServerTime()) {
            const engine::TimeSpan remaining = model.MoonStaminaRecoverRemainingTime();
            // Fractions of a second are dropped: 754.6 s becomes 754, split into 12 and 34, shown
            // as "12:34". Minutes do not roll over into hours, so 3700 s reads "61:40".
            const int totalSeconds = static_cast<int>(remaining.TotalSeconds());
            useItemMessage += engine::Format(CountdownMessage, TwoDigits(totalSeconds / 60) + ":" +
                                                                   TwoDigits(totalSeconds % 60));
        } else {
            useItemMessage += OfflineMessage;
        }
    } else {
        useItemMessage += FullMessage;
    }
    // The text is rebuilt every frame but handed to the box when it differs, so a running
    // countdown sets it about once a second.
    if (useItemMessageBox->Message() != useItemMessage) useItemMessageBox->SetMessage(useItemMessage);
}

MessageBoxUseItemData RecoverMoonHeaderState::CreateUseItemData(const UseItemDataModel& useItemModel,
                                                                const Item& masterItemModel) {
    engine::Ref<HeaderSceneController> header(controller);
    std::string buttonText;
    std::function<void()> onClick;
    bool interactable = true;
    if (useItemModel.PossesionNumber < useItemModel.Consumption) {
        buttonText = RecoverStaminaHeaderState::ShopLabel;
        onClick = [header] {
            DismissAll();
            if (IsReachableWithWarning() && header) header->GoToShop();
        };
    } else {
        buttonText = RecoverStaminaHeaderState::UseLabel;
        const int recoverValue = masterItemModel.value_1;
        // The amount is copied out of the master row, so the callback does not depend on the
        // reference passed in.
        onClick = [this, header, useItemModel, recoverValue] {
            if (header) ShowConfimation(useItemModel, recoverValue);
        };
        // An owned item can be used up to and including UsableMoonMax; above it the button is
        // shown but disabled. This is decided when the row is built, and the per-frame refresh
        // changes just the message. The shop button stays enabled.
        interactable = controller->Model().CurrentMoon() <= UsableMoonMax;
    }
    return MessageBoxUseItemData(RowName(useItemModel), useItemModel.Description,
                                 engine::Format(RecoverStaminaHeaderState::CountFormat, useItemModel.PossesionNumber),
                                 MessageBoxButtonData(buttonText, onClick), interactable);
}

void RecoverMoonHeaderState::ShowConfimation(const UseItemDataModel& itemModel, int recoverValue) {
    MessageBoxManager* manager = Manager();
    if (!manager) return;
    auto* box = manager->Create<MessageBoxOneButton>();
    if (!box) return;
    const int current = controller->Model().CurrentMoon();
    // The sentence gives no number of items, since ItemMeans sets the Consumption to 1.
    std::string message = engine::Format("{0}を使って\n月スタミナを{1}回復しますか？\n\n", itemModel.ItemName, recoverValue);
    message += engine::Format("{0}  {1} → {2}\n", itemModel.ItemName, itemModel.PossesionNumber,
                              itemModel.PossesionNumber - itemModel.Consumption);
    // As with stamina, the preview is a plain sum: 1 now and 2 restored reads "1 → 3".
    message += engine::Format("月スタミナ  {0} → {1}\n", current, current + recoverValue);
    box->SetTitle(Title);
    box->SetMessage(message);
    engine::Ref<HeaderSceneController> header(controller);
    box->SetButton(MessageBoxButtonData(RecoverStaminaHeaderState::UseLabel, [this, header, itemModel, recoverValue] {
        if (!header) return;
        // Closes the selection and the confirmation before ShowFinish opens the notice, which
        // would otherwise be closed with them.
        DismissAll();
        ShowFinish(itemModel, recoverValue);
    }));
    manager->Show(box);
}

void RecoverMoonHeaderState::ShowFinish(const UseItemDataModel& itemModel, int recoverValue) {
    // ShowNotice returns early when no box can be made; the recovery and the spending below still
    // run in that case.
    ShowNotice(controller, FinishMessage);
    controller->RecoverMoon(recoverValue);
    controller->Consume(itemModel, 1);
}

// ---- PossessionItemList

void PossessionItemListHeaderState::Enter() {
    MessageBoxManager* manager = Manager();
    if (!manager) return;
    auto* box = manager->Create<MessageBoxPossessionItems>();
    if (!box) return;
    // The box is initialised before its callback is attached and before it is shown.
    box->Init();
    engine::Ref<HeaderSceneController> header(controller);
    // Captures the header alone, since going back to Idle needs nothing from this state.
    box->WillDismissCallback += [header] {
        if (header) header->ChangeState(States::Idle);
    };
    manager->Show(box);
}

}  // namespace game
