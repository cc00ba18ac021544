/*
 * Runs the moon-stamina refill through a select box, a confirmation and a closing notice. Enter
 * builds the select box and keeps it in useItemMessageBox, and Update rewrites its message from
 * the header model until Exit clears that reference. The row's use button leads to
 * ShowConfimation, whose own button dismisses the boxes and calls ShowFinish, where the points are
 * added and the item is taken.
 */
#include "screens/header/RecoverMoonHeaderState.h"

#include "data/MasterCharacters.h"
#include "engine/TextFormat.h"
#include "screens/header/HeaderStateHelpers.h"
#include "screens/header/RecoverStaminaHeaderState.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxOneButton.h"

namespace game {

namespace {

using UseItemDataModel = HeaderSceneController::UseItemDataModel;
using States = HeaderSceneController::States;
using namespace HeaderStateHelpers;

// Pads to at least two digits: 5 becomes "05", while 125 stays "125".
std::string TwoDigits(int value) { return engine::Format("{0:D2}", value); }

}  // namespace

void RecoverMoonHeaderState::Enter() { ShowSelectUseItem(); }

// Only the reference is dropped; the box itself is not dismissed here.
void RecoverMoonHeaderState::Exit() { useItemMessageBox = nullptr; }

void RecoverMoonHeaderState::Update() { UpdateSelectUseItemMsg(); }

void RecoverMoonHeaderState::GoToIdle() { controller->ChangeState(States::Idle); }

void RecoverMoonHeaderState::ShowSelectUseItem() {
    auto* box = CreateBox<MessageBoxUseItems>();
    if (!box) return;
    useItemMessageBox = box;
    box->SetTitle(Title);
    // Needs useItemMessageBox to be set already, as it returns at once without it and the box
    // would open with no message of its own.
    UpdateSelectUseItemMsg();
    // Without master data for the item the box still opens, with its message but no row.
    if (std::shared_ptr<const Item> master = Item::GetFromID(MoonItemId)) {
        UseItemDataModel means = ItemMeans(*master);
        means.ContentType = ContentType::Item;
        box->AddItem(CreateUseItemData(means, *master));
    }
    ShowReturningToIdle(controller, box);
}

void RecoverMoonHeaderState::UpdateSelectUseItemMsg() {
    if (!useItemMessageBox) return;
    HeaderSceneController::HeaderDataModel& model = controller->Model();
    useItemMessage.clear();
    if (model.CurrentMoon() < model.MoonMax()) {
        if (HeaderSceneController::IsSyncServerTime()) {
            const engine::TimeSpan remaining = model.MoonStaminaRecoverRemainingTime();
            const int totalSeconds = static_cast<int>(remaining.TotalSeconds());
            // Whole seconds are split into minutes and seconds: 125 gives "02:05". There is no
            // hour part, so 3600 gives "60:00".
            useItemMessage += engine::Format(CountdownMessage, TwoDigits(totalSeconds / 60) + ":" +
                                                                   TwoDigits(totalSeconds % 60));
        } else {
            useItemMessage += OfflineMessage;
        }
    } else {
        useItemMessage += FullMessage;
    }
    // This runs every frame, so the text is set only when it differs from what the box shows.
    if (useItemMessageBox->Message() != useItemMessage) useItemMessageBox->SetMessage(useItemMessage);
}

MessageBoxUseItemData RecoverMoonHeaderState::CreateUseItemData(const UseItemDataModel& useItemModel,
                                                                const Item& masterItemModel) {
    const int recoverValue = masterItemModel.value_1;
    // If CanUse fails, the button stays active whatever the moon stamina is. If it holds, a value
    // of 200 still allows the use and 201 disables the button.
    const bool interactable = !CanUse(useItemModel) || controller->Model().CurrentMoon() <= UsableMoonMax;
    return MessageBoxUseItemData(RowName(useItemModel), useItemModel.Description,
                                 engine::Format(RecoverStaminaHeaderState::CountFormat, useItemModel.PossesionNumber),
                                 UseOrShopButton(controller, useItemModel,
                                                 [this, useItemModel, recoverValue] {
                                                     ShowConfimation(useItemModel, recoverValue);
                                                 }),
                                 interactable);
}

void RecoverMoonHeaderState::ShowConfimation(const UseItemDataModel& itemModel, int recoverValue) {
    auto* box = CreateBox<MessageBoxOneButton>();
    if (!box) return;
    const int current = controller->Model().CurrentMoon();
    std::string message = engine::Format("{0}を使って\n月スタミナを{1}回復しますか？\n\n", itemModel.ItemName, recoverValue);
    message += engine::Format("{0}  {1} → {2}\n", itemModel.ItemName, itemModel.PossesionNumber,
                              itemModel.PossesionNumber - itemModel.Consumption);
    message += engine::Format("月スタミナ  {0} → {1}\n", current, current + recoverValue);
    box->SetTitle(Title);
    box->SetMessage(message);
    engine::Ref<HeaderSceneController> header(controller);
    box->SetButton(MessageBoxButtonData(RecoverStaminaHeaderState::UseLabel, [this, header, itemModel, recoverValue] {
        if (!header) return;
        // The boxes must go before ShowFinish, or its notice would be dismissed with them.
        DismissAll();
        ShowFinish(itemModel, recoverValue);
    }));
    Manager()->Show(box);
}

// Besides showing the notice, this adds the points and takes the item, so it must run once for
// each confirmed use.
void RecoverMoonHeaderState::ShowFinish(const UseItemDataModel& itemModel, int recoverValue) {
    ShowNotice(controller, FinishMessage);
    controller->RecoverMoon(recoverValue);
    controller->Consume(itemModel, 1);
}

}  // namespace game
