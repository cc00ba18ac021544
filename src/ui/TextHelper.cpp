#include "ui/TextHelper.h"

#include "engine/TextFormat.h"

namespace game {

std::string TextHelper::GetTagFromItemName(std::string_view itemName) {
    return engine::Format("<sprite name=\"{0}\">", itemName);
}

std::string TextHelper::GetTagFromItemResoureceID(int resource_id) {
    return engine::Format("<sprite name=item_{0:D3}>", resource_id);
}

namespace {
TextHelper::ItemTable& Items() {
    static TextHelper::ItemTable table;
    return table;
}
}  // namespace

void TextHelper::SetItemTable(ItemTable table) { Items() = std::move(table); }

bool TextHelper::HasItemTable() { return Items().resourceOfItem && Items().resourceOfType; }

std::string TextHelper::GetTagFromItemID(int itemID) {
    auto& items = Items();
    std::optional<int> resource = items.resourceOfItem ? items.resourceOfItem(itemID) : std::nullopt;
    return resource ? GetTagFromItemResoureceID(*resource) : std::string();
}

std::string TextHelper::GetTagFromItemType(ItemType itemType) {
    auto& items = Items();
    std::optional<int> resource = items.resourceOfType ? items.resourceOfType(itemType) : std::nullopt;
    return resource ? GetTagFromItemResoureceID(*resource) : std::string();
}

}  // namespace game
