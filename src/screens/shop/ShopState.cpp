/*
 * Takes a tap on a shown row through a chain of checks to its detail box, whose buttons call back
 * into the state. OnMerchandiseSelected stores the row in currentSelectedData, and the detail box
 * and its callbacks read it from there. A check returns true to let the chain go on; on false the
 * chain ends, and where a yes/no box was shown, its Yes opens the detail box later. Entering and
 * buying do nothing at this level and are left to overrides.
 */
#include "screens/shop/ShopState.h"

#include "data/ContentHelper.h"
#include "data/FollowerRules.h"
#include "data/ItemType.h"
#include "data/MasterCharacters.h"
#include "data/UserTables.h"
#include "engine/TextFormat.h"
#include "framework/SceneStacker.h"
#include "screens/shop/ShopBoxes.h"
#include "screens/shop/ShopSceneController.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/MessageBoxSimple.h"
#include "ui/TextPictograph.h"

namespace game {

ShopState::ShopState(ShopSceneController* owner) : controller(owner) {}

engine::Task<> ShopState::Enter() { co_return; }

void ShopState::Exit() {
    // Reads the controller's current shop, so Exit has to run before the controller moves to
    // another tab; afterwards it would unwire the new shop's rows and leave the old ones wired.
    if (controller) controller->Model().ClearOnSelectedCallback(controller->CurrentShopId());
}

bool ShopState::CheckShopOpen(const ShopMerchandisesScrollerData& row) {
    if (!controller || controller->IsShopOpenFor(row)) return true;
    ShopBoxes::ShowSimple(OutOfPeriodMessage);
    return false;
}

void ShopState::OnMerchandiseSelected(int index) {
    if (!controller) return;
    const auto list = controller->Model().GetListAt(controller->CurrentShopId());
    // The index counts positions in the shown list, not in the stored one: with rows A, B, C and B
    // hidden, index 1 is C.
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    currentSelectedData = list[static_cast<size_t>(index)];
    const ShopMerchandisesScrollerData& row = *currentSelectedData;
    if (!row.IsDiaplay()) {
        ShopBoxes::ShowSimple(OutOfPeriodMessage);
        return;
    }
    if (!CheckShopOpen(row)) return;
    if (row.IsFulfilledUserRank() && row.IsFulfilledStage()) {
        // The first content that fails ends the selection, so at most one box appears. Content
        // types without a case pass unchecked.
        for (const ShopMerchandiseContent& content : row.ContentList) {
            bool passed = true;
            switch (content.content_type) {
                case ContentType::Follower: passed = CheckFollower(content); break;
                case ContentType::Item: passed = CheckItem(content); break;
                case ContentType::FreeGem:
                case ContentType::PayGem: passed = CheckGem(content); break;
                default: break;
            }
            if (!passed) return;
        }
        ShowMerchandiseDetail();
        return;
    }
    // Both lines depend on whether a condition is set, not on whether it is the unmet one: a row
    // needing a stage and rank 20 names both even if the player already has the rank. A rank below
    // 1 means no rank condition.
    const std::string stage =
        row.BuyConditionStageName.empty() ? "" : engine::Format(ConditionStageLine, row.BuyConditionStageName);
    const std::string rank = row.BuyConditionUserRank >= 1 ? engine::Format(ConditionRankLine, row.BuyConditionUserRank) : "";
    ShopBoxes::ShowOneButton(engine::Format(ConditionMessage, stage, rank), CloseButton, {});
}

bool ShopState::CheckFollower(const ShopMerchandiseContent& content) {
    std::optional<UserFollower> owned = UserFollower::GetFromFollowerId(content.content_id);
    if (!owned) return true;
    std::shared_ptr<const Follower> follower = owned->GetFollower();
    // The tested value is the plus before the last copy is added: at plus 3, one copy tests 3 and
    // three copies test 5. With a single copy nothing could be gained, so it is refused below; a
    // larger bundle may go on after a Yes.
    if (!follower || !FollowersMaxLevelAndPlus::CheckMaxPlus(content.quantity + owned->plus - 1, follower->rarity))
        return true;
    if (content.quantity >= 2) {
        ShopState* self = this;
        engine::Ref<ShopSceneController> scene(controller);
        // The controller owns its states, so scene is tested before self is touched; without the
        // controller self would dangle. The answer comes after this check has returned false, so
        // Yes opens the detail box itself.
        ShopBoxes::ShowYesNo(engine::Format(FollowerOverMaxMessage, follower->name), YesButton, NoButton,
                             [self, scene] {
                                 if (scene) self->ShowMerchandiseDetail();
                             });
    } else {
        ShopBoxes::ShowOneButton(FollowerMaxMessage, CloseButton, {});
    }
    return false;
}

bool ShopState::CheckItem(const ShopMerchandiseContent& content) {
    std::shared_ptr<const Item> item = Item::GetFromID(content.content_id);
    // An item unknown to the master data ends the selection without a box.
    if (!item) return false;
    if (item->item_type == ItemType::EvolutionMaterial) {
        // Materials are limited by the storage as a whole, so neither this item's held count nor
        // the quantity on sale enters the test.
        if (!UserStockContent::CheckMaxMaterialQuantity()) return true;
        ShopBoxes::ShowOneButton(MaterialFullMessage, PoolButton, [] {
            if (SceneStacker* stacker = SceneStacker::Instance()) stacker->Push(PoolSceneName);
        });
        return false;
    }
    std::optional<int> held;
    for (const UserItem& row : ShopBoxes::Items())
        if (row.item_id == content.content_id) {
            held = row.quantity;
            break;
        }
    // Passes only while the sum stays below the cap: with 90 held and a cap of 100, nine more pass
    // and ten more are stopped. Without a row for the item there is no held count to compare.
    if (!held || *held + content.quantity < item->GetItemMaxQuantity()) return true;
    // VipPoint items may go over the cap once the player agrees; other items are refused outright.
    if (item->item_type == ItemType::VipPoint) {
        ShopState* self = this;
        engine::Ref<ShopSceneController> scene(controller);
        ShopBoxes::ShowYesNo(VipPointOverMessage, YesButton, NoButton, [self, scene] {
            if (scene) self->ShowMerchandiseDetail();
        });
    } else {
        ShopBoxes::ShowOneButton(engine::Format(ItemMaxMessage, item->name), CloseButton, {});
    }
    return false;
}

bool ShopState::CheckGem(const ShopMerchandiseContent& content) {
    // The helper answers true when the gems would not fit, hence the negation.
    if (!ContentHelper::IsGetContentMaxQuantity(content.content_type, content.content_id, content.quantity)) return true;
    ShopBoxes::ShowSimple(GemOverMessage);
    return false;
}

void ShopState::ShowMerchandiseDetail() {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    if (!manager || !currentSelectedData) return;
    auto* box = manager->Create<MessageBoxMerchandiseDetail>();
    if (!box) return;
    messageBox = box;
    engine::Ref<ShopSceneController> scene(controller);
    ShopState* self = this;
    MessageBoxMerchandiseDetail::DataModel model;
    model.ScrollerData = currentSelectedData;
    // The callbacks read currentSelectedData when the button is pressed, not when the box opens,
    // so it must keep pointing at the row on display.
    model.OnBuyButtonClicked = [self, scene] {
        if (scene) self->OnBuyButton(self->currentSelectedData);
    };
    model.OnDescriptionClicked = [self, scene] {
        if (scene) self->OnDescriptionButton(self->currentSelectedData);
    };
    box->SetDataModel(std::move(model));
    manager->Show(box);
}

void ShopState::OnBuyButton(std::shared_ptr<ShopMerchandisesScrollerData>) {}

void ShopState::OnDescriptionButton(std::shared_ptr<ShopMerchandisesScrollerData> data) {
    // The row's content id is passed on as a follower id, so this is meaningful for rows that sell
    // a follower.
    if (controller && data) controller->ShowCharacterDetailMessageBox(data->ContentId());
}

std::string ShopState::GetPictgramAt(ShopCostType costType) {
    switch (costType) {
        case ShopCostType::Experience: return TextPictographExtensions::ToPictographTag(TextPictograph::Exp);
        case ShopCostType::Gem: return TextPictographExtensions::ToPictographTag(TextPictograph::Gem);
        default: return "";
    }
}

}  // namespace game
