#include "ui/TextHelper.h"

#include "data/DatabaseAccess.h"
#include "data/MasterCharacters.h"
#include "engine/TextFormat.h"

namespace game {

std::string TextHelper::GetTagFromItemName(std::string_view itemName) {
    return engine::Format("<sprite name=\"{0}\">", itemName);
}

std::string TextHelper::GetTagFromItemResoureceID(int resource_id) {
    return engine::Format("<sprite name=item_{0:D3}>", resource_id);
}

std::string TextHelper::GetTagFromItemID(int itemID) {
    for (const Item& item : DatabaseAccess::SelectFrom<Item>())
        if (item.id == itemID) return GetTagFromItemResoureceID(item.item_resource_id);
    return {};
}

std::string TextHelper::GetTagFromItemType(ItemType itemType) {
    for (const Item& item : DatabaseAccess::SelectFrom<Item>())
        if (item.item_type == itemType) return GetTagFromItemResoureceID(item.item_resource_id);
    return {};
}

}  // namespace game
