/*
 * Draws one shop tab from its model and keeps it current as the display window runs out. SetModel
 * stores the model and redraws; Update watches the clock and calls UpdateHUD again when the
 * remaining time shown is out of date. UpdateHUD also hides the whole tab outside its window. The
 * new badge comes from a per-shop flag in Prefs, so it outlasts the tab object.
 */
#include "screens/shop/ShopTab.h"

#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/Prefs.h"
#include "data/UserTables.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/RealTime.h"
#include "ui/TextHelper.h"
#include "ui/TextRemainTimeHelper.h"

namespace game {

void ShopTab::SetModel(const DataModel& value) {
    model = value;
    UpdateHUD();
}

bool ShopTab::IsInDisplayWindow() const {
    return model.IsDisplayForever || RealTime::Contains(model.DisplayStartAt, model.DisplayEndAt);
}

void ShopTab::UpdateHUD() {
    // The display window.
    if (model.IsDisplayForever) {
        gameObject()->SetActive(true);
        if (remainingDate) remainingDate->gameObject()->SetActive(false);
    } else if (IsInDisplayWindow()) {
        gameObject()->SetActive(true);
        model.RemainingDate = model.DisplayEndAt - RealTime::Now();
        // Remembers the time the label was drawn with; Update compares the clock against it.
        model.DisplayRemainingDate = model.RemainingDate;
        if (remainingDate) {
            remainingDate->gameObject()->SetActive(true);
            remainingDate->text = TextRemainTimeHelper::GetRemainTime(model.DisplayRemainingDate, true);
        }
    } else {
        if (remainingDate) remainingDate->gameObject()->SetActive(false);
        gameObject()->SetActive(false);
    }
    // The new badge.
    if (promotion) promotion->gameObject()->SetActive(GetIsNewShop());
    // The name.
    if (tabName)
        tabName->text = model.CostItemId > 0
                            ? engine::Format("{0}{1}", TextHelper::GetTagFromItemID(model.CostItemId), model.TabName)
                            : model.TabName;
    // The owned count of the cost item.
    if (simplePropertylName) {
        // Stays 0 when the player has no row of the item or the table cannot be read, so the tab
        // shows 0 in both cases.
        int held = 0;
        try {
            for (const UserItem& item : DatabaseAccess::SelectFrom<UserItem>().ToList())
                if (item.item_id == model.CostItemId) {
                    held = item.quantity;
                    break;
                }
        } catch (const DatabaseException& e) {
            engine::Log::Warning(std::string("ShopTab: ") + e.what());
        }
        model.SimplePropertyName = SimplePropertyLabel;
        model.SimplePropertyParam = held;
        simplePropertylName->gameObject()->SetActive(true);
        simplePropertylName->text = model.SimplePropertyName;
        if (simplePropertyParam) {
            simplePropertyParam->gameObject()->SetActive(true);
            simplePropertyParam->text = std::to_string(model.SimplePropertyParam);
        }
    }
}

// Stored flags are found by this text alone; changing its format would make seen shops count as
// new again.
std::string ShopTab::Key() const { return engine::Format("{0}{1}", IsNewShopKey, model.ShopId); }

// The default of 1 makes a shop new until SetIsNewShop(false) has stored a 0 for it.
bool ShopTab::GetIsNewShop() const { return Prefs::GetInt(Key(), 1) == 1; }

void ShopTab::SetIsNewShop(bool value) { Prefs::SetInt(Key(), value ? 1 : 0); }

void ShopTab::Update() {
    if (model.IsDisplayForever) return;
    model.RemainingDate = model.DisplayEndAt - RealTime::Now();
    if (model.RemainingDate.Hours() != 0) return;
    // Drawn at 5:40 left, the label is kept at 5:10 and redrawn at 4:59. The seconds test lets the
    // redraw through at zero and below even within the same minute, which is how a tab in its last
    // minute gets hidden when the window ends.
    if (model.RemainingDate.Minutes() == model.DisplayRemainingDate.Minutes() && model.RemainingDate.Seconds() > 0)
        return;
    UpdateHUD();
}

}  // namespace game
