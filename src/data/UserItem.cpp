/*
 * Serves item master data from an index by id and changes the quantities the player holds.
 * GiveItem and ReduceItem both go through ChangeItemQuantity, which keeps the quantity within its
 * bounds, writes the row and adds a log entry. The first insert of an evolution material also arms
 * a one-time notice, whose state lives in the preferences rather than in the database.
 */
#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "data/DatabaseAccess.h"
#include "data/Prefs.h"
#include "data/TableCache.h"
#include "data/UserTables.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/RealTime.h"
#include "ui/LocalizedText.h"

namespace game {

namespace {

using ItemIndex = std::unordered_map<int, std::shared_ptr<const Item>>;

const ItemIndex& Items() {
    static TableCache<Item, ItemIndex> cache([](std::vector<Item> rows) {
        ItemIndex index;
        // If two rows share an id, the first one stays and the later one is ignored.
        for (Item& row : rows) index.try_emplace(row.id, std::make_shared<const Item>(std::move(row)));
        return index;
    });
    return cache.Get();
}

}  // namespace

// ---- Item ----

std::shared_ptr<const Item> Item::GetFromID(int id) {
    const ItemIndex& index = Items();
    auto it = index.find(id);
    return it == index.end() ? nullptr : it->second;
}

int Item::GetResourceID(int id) {
    std::shared_ptr<const Item> item = GetFromID(id);
    return item ? item->item_resource_id : 0;
}

std::string Item::GetLocalizedName() const {
    // Evolution materials ignore the name column: value_2 alone chooses between the two names,
    // just as it chooses the counting word below.
    if (item_type == ItemType::EvolutionMaterial) return value_2 == 0 ? "経典" : "お札";
    return name;
}

std::string Item::GetItemCountName() const {
    switch (item_type) {
        case ItemType::EvolutionMaterial:
            return LocalizedText::GetText(value_2 == 0 ? "CountNameSatsu" : "CountNameMai");
        case ItemType::GachaTicket:
            return LocalizedText::GetText("CountNameMai");
        case ItemType::VipPoint:
            return LocalizedText::GetText("CountNamePoint");
        default:
            return LocalizedText::GetText("CountNameKo");
    }
}

int Item::GetItemMaxQuantity() const { return item_type == ItemType::VipPoint ? 9'999'999 : 999; }

bool Item::IsDisplayed() const {
    return item_type != ItemType::LevelLimitAllRaiser && item_type != ItemType::GachaTicketPiece &&
           item_type != ItemType::FacilityLevelLimitAllRaiser;
}

// The preference has three states: no key means no such material was gained yet, true means the
// notice is due, false means it was shown. The key is never removed here, so the notice is armed
// only once.
void Item::CheckIsFirstEvolutionMaterial(const UserItem& userItem) {
    std::shared_ptr<const Item> item = GetFromID(userItem.item_id);
    if (!item || item->item_type != ItemType::EvolutionMaterial || userItem.quantity <= 0) return;
    if (Prefs::HasKey(PrefsKeys::EvolutionMaterialIsFirstNotice.Name)) return;
    Prefs::Set(PrefsKeys::EvolutionMaterialIsFirstNotice, true);
}

bool Item::CanShowEvolutionMaterialFirstNotice() {
    return Prefs::HasKey(PrefsKeys::EvolutionMaterialIsFirstNotice.Name) &&
           Prefs::Get(PrefsKeys::EvolutionMaterialIsFirstNotice);
}

// Does nothing unless the notice is due. Storing false without that test would create the key and
// keep the notice from ever being armed.
void Item::DidEvolutionMaterialFirstNotice() {
    if (CanShowEvolutionMaterialFirstNotice()) Prefs::Set(PrefsKeys::EvolutionMaterialIsFirstNotice, false);
}

// ---- UserItem ----

bool UserItem::GiveItem(int itemID, int quantity, LoggedSceneType sceneType) {
    return ChangeItemQuantity(itemID, quantity, 0, sceneType);
}

bool UserItem::ReduceItem(int itemID, int quantity, LoggedSceneType sceneType) {
    return ChangeItemQuantity(itemID, 0, quantity, sceneType);
}

// Expects one of the two quantities to be positive. If both are, only getQuantity is applied; if
// neither is, the quantity stays, yet the row and the log are still written.
bool UserItem::ChangeItemQuantity(int itemID, int getQuantity, int reduceQuantity, LoggedSceneType sceneType) {
    std::shared_ptr<const Item> item = Item::GetFromID(itemID);
    if (!item) {
        engine::Log::Warning(engine::Format("アイテムID{0}は存在しません。", itemID));
        // An unknown item is reported as success, so a caller that checks the result goes on;
        // nothing is written or logged.
        return true;
    }
    std::optional<UserItem> held;
    for (UserItem& row : DatabaseAccess::SelectFrom<UserItem>().ToList())
        if (row.item_id == itemID) {
            held = std::move(row);
            break;
        }
    bool isNew = !held;
    UserItem row = held.value_or(UserItem{});
    if (isNew) {
        row.item_id = itemID;
        row.quantity = 0;
    }

    if (getQuantity > 0) {
        // Added in 64 bits so that a large gift cannot overflow before the cap. With a cap of 999,
        // 990 plus 20 is stored as 999.
        std::int64_t sum = static_cast<std::int64_t>(row.quantity) + getQuantity;
        row.quantity = static_cast<int>(std::min<std::int64_t>(sum, ItemTypeSupplement::MaxQuantity(item->item_type)));
    } else if (reduceQuantity > 0) {
        std::int64_t rest = static_cast<std::int64_t>(row.quantity) - reduceQuantity;
        // Taking more than is held leaves 0 and is no failure, so callers must check the stock
        // themselves beforehand.
        row.quantity = static_cast<int>(std::max<std::int64_t>(rest, 0));
    }

    bool written = false;
    if (isNew) {
        written = DatabaseAccess::Insert(row);
        // Reached only for a row that did not exist before; topping up an existing row does not
        // arm the notice.
        Item::CheckIsFirstEvolutionMaterial(row);
    } else {
        written = DatabaseAccess::Update(row);
    }

    UserItemLog log;
    log.logged_at = RealTime::Now();
    log.logged_scene_type = sceneType;
    log.item_id = itemID;
    // The requested amounts are logged, not the applied ones: reducing 3 held items by 5 stores 0
    // and logs 5.
    log.get_quantity = getQuantity;
    log.reduce_quantity = reduceQuantity;
    // The log insert stands first, so it runs even when the quantity could not be written.
    return DatabaseAccess::Insert(log) && written;
}

}  // namespace game
