/*
 * Writes the sprite tags for item icons. The lookups by id and by type first turn their argument
 * into a resource id through the installed services, then share one formatter.
 */
#include "ui/TextHelper.h"

#include "engine/TextFormat.h"

namespace game {

std::string TextHelper::GetTagFromItemName(std::string_view itemName) {
    return engine::Format("<sprite name=\"{0}\">", itemName);
}

std::string TextHelper::GetTagFromItemResoureceID(int resource_id) {
    // 7 becomes item_007, while 1234 keeps its four digits.
    return engine::Format("<sprite name=item_{0:D3}>", resource_id);
}

std::string TextHelper::GetTagFromItemID(int itemID) {
    const TextHelperServices& items = TextHelperServices::Installed();
    // The function is tested first because calling an empty std::function throws.
    std::optional<int> resource = items.ResourceOfItem ? items.ResourceOfItem(itemID) : std::nullopt;
    return resource ? GetTagFromItemResoureceID(*resource) : std::string();
}

std::string TextHelper::GetTagFromItemType(ItemType itemType) {
    const TextHelperServices& items = TextHelperServices::Installed();
    std::optional<int> resource = items.ResourceOfType ? items.ResourceOfType(itemType) : std::nullopt;
    return resource ? GetTagFromItemResoureceID(*resource) : std::string();
}

}  // namespace game
