/*
 * Builds the notices, refill means and row buttons that header states need, working through the
 * shared MessageBoxManager. A notice is created, filled and passed on to the function that ties
 * its closing to Idle and shows it. A refill means starts as an item's master row, gains the owned
 * count from the user's rows, and that count then decides which button its row gets. Button and
 * dismiss callbacks run later, so they hold an engine::Ref to the header and test it before using
 * it.
 */
#include "screens/header/HeaderStateHelpers.h"

#include "data/MasterCharacters.h"
#include "data/UserTables.h"
#include "net/APIManager.h"
#include "screens/header/RecoverStaminaHeaderState.h"
#include "ui/MessageBoxSimple.h"
#include "ui/TextHelper.h"
#include "ui/TextPictograph.h"

namespace game {

namespace HeaderStateHelpers {

using UseItemDataModel = HeaderSceneController::UseItemDataModel;

MessageBoxManager* Manager() { return MessageBoxManager::Instance(); }

void DismissAll() {
    if (MessageBoxManager* manager = Manager()) manager->DismissAll();
}

bool IsReachableWithWarning() {
    APIManager* manager = APIManager::Instance();
    return manager && manager->CheckReachableAndShowWarningMessage();
}

void ShowReturningToIdle(HeaderSceneController* controller, MessageBox* box) {
    MessageBoxManager* manager = Manager();
    if (!manager) return;
    engine::Ref<HeaderSceneController> header(controller);
    // Attached before Show, so the way back to Idle is in place from the moment the box is up.
    box->WillDismissCallback += [header] {
        if (header) header->ChangeState(HeaderSceneController::States::Idle);
    };
    manager->Show(box);
}

void ShowNotice(HeaderSceneController* controller, const std::string& message) {
    auto* box = CreateBox<MessageBoxSimple>();
    if (!box) return;
    box->SetTitle("");
    box->SetMessage(message);
    ShowReturningToIdle(controller, box);
}

UseItemDataModel ItemMeans(const Item& master) {
    UseItemDataModel model;
    model.ItemId = master.id;
    model.ItemName = master.name;
    model.Description = master.description;
    model.Consumption = 1;
    // The first row with this id is taken. Without one the count stays 0, so CanUse compares 0 >=
    // 1 and the row leads to the shop.
    for (const UserItem& owned : DatabaseAccess::SelectFrom<UserItem>()) {
        if (owned.item_id != master.id) continue;
        model.PossesionNumber = owned.quantity;
        model.ContentType = ContentType::Item;
        break;
    }
    return model;
}

bool IsGem(ContentType type) { return type == ContentType::FreeGem || type == ContentType::PayGem; }

std::string RowName(const UseItemDataModel& model) {
    const std::string tag = IsGem(model.ContentType) ? TextPictographExtensions::ToPictographTag(TextPictograph::Gem)
                                                     : TextHelper::GetTagFromItemID(model.ItemId);
    return tag + (model.ItemDispName.empty() ? model.ItemName : model.ItemDispName);
}

bool CanUse(const UseItemDataModel& model) { return model.PossesionNumber >= model.Consumption; }

MessageBoxButtonData UseOrShopButton(HeaderSceneController* controller, const UseItemDataModel& model,
                                     std::function<void()> use) {
    engine::Ref<HeaderSceneController> header(controller);
    if (!CanUse(model))
        return MessageBoxButtonData(RecoverStaminaHeaderState::ShopLabel, [header] {
            // The boxes close before the check, so they are gone even when the server cannot be
            // reached and the shop stays closed.
            DismissAll();
            if (IsReachableWithWarning() && header) header->GoToShop();
        });
    return MessageBoxButtonData(RecoverStaminaHeaderState::UseLabel, [header, use = std::move(use)] {
        if (header) use();
    });
}

}  // namespace HeaderStateHelpers

}  // namespace game
