/*
 * Builds the shop's common message boxes and reads the player's held items. Each box is created by
 * the manager, filled completely and only then shown. Without a manager or a created box nothing
 * is shown, and the functions that return a box return null, so callers must test the result. Item
 * reads turn a database failure into an empty list.
 */
#include "screens/shop/ShopBoxes.h"

#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "ui/MessageBoxButtonData.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/MessageBoxSimple.h"

namespace game {

MessageBoxSimple* ShopBoxes::ShowSimple(const std::string& message) {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxSimple>() : nullptr;
    if (!box) return nullptr;
    box->SetTitle("");
    box->SetMessage(message);
    manager->Show(box);
    return box;
}

MessageBoxOneButton* ShopBoxes::ShowOneButton(const std::string& message, const std::string& label,
                                              std::function<void()> afterClose, bool cancelable) {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxOneButton>() : nullptr;
    if (!box) return nullptr;
    box->SetTitle("");
    box->SetMessage(message);
    box->SetCancelable(cancelable);
    // The button's handler lives inside the box, so it refers back through a Ref that it tests at
    // the click.
    engine::Ref<MessageBoxOneButton> self(box);
    box->SetButton(MessageBoxButtonData(label, [self, afterClose] {
        // The box is dismissed before afterClose runs, so a box opened by afterClose comes up
        // after this one was told to close. The manager is fetched anew, as the click comes much
        // later than the creation.
        if (MessageBoxManager* boxes = MessageBoxManager::Instance(); boxes && self) boxes->Dismiss(self.Get());
        if (afterClose) afterClose();
    }));
    manager->Show(box);
    return box;
}

void ShopBoxes::ShowYesNo(const std::string& message, const std::string& yes, const std::string& no,
                          std::function<void()> onYes) {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxMultipleButton>() : nullptr;
    if (!box) return;
    box->SetTitle("");
    box->SetMessage(message);
    engine::Ref<MessageBoxMultipleButton> self(box);
    auto close = [self] {
        if (MessageBoxManager* boxes = MessageBoxManager::Instance(); boxes && self) boxes->Dismiss(self.Get());
    };
    box->AddButton(MessageBoxButtonData(yes, [close, onYes] {
        close();
        if (onYes) onYes();
    }));
    // The no button only closes; the caller is not told about it.
    box->AddButton(MessageBoxButtonData(no, close));
    manager->Show(box);
}

// After a failed read the caller sees the same as for a player without items; only the log tells
// the two apart.
std::vector<UserItem> ShopBoxes::Items() {
    try {
        return DatabaseAccess::SelectFrom<UserItem>().ToList();
    } catch (const DatabaseException& e) {
        engine::Log::Warning(std::string("ShopBoxes: ") + e.what());
        return {};
    }
}

// Reads the whole table on each call and takes the first row that matches. With rows of item 3 (10
// pieces) and item 5 (2 pieces), asking for 5 gives 2 and asking for 7 gives 0.
int ShopBoxes::HeldItem(int itemId) {
    for (const UserItem& row : Items())
        if (row.item_id == itemId) return row.quantity;
    return 0;
}

}  // namespace game
