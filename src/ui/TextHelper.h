#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The Item master table's item_type, defined with its values in the data layer (data/ItemType.h);
// the tags only pass it on to the installed table, so its name is all the widget kit needs.
enum class ItemType : int;

// Inline sprite tags of the rich-text labels, for item icons and pictographs.
class TextHelper {
public:
    TextHelper() = delete;

    // <sprite name="NAME">
    static std::string GetTagFromItemName(std::string_view itemName);
    // <sprite name=item_NNN>, the resource id zero-padded to at least three digits.
    static std::string GetTagFromItemResoureceID(int resource_id);
    // The tag of the item resource of the first Item master row with that id; the empty text when
    // there is none.
    static std::string GetTagFromItemID(int itemID);
    // The same for the first Item master row of that type.
    static std::string GetTagFromItemType(ItemType itemType);

    // Where the item tags read the Item master table: the item resource id of the first row with an
    // id, or of a type. The data layer installs it when the database opens (the widget kit sits
    // below the data layer); without it the item tags are empty.
    struct ItemTable {
        std::function<std::optional<int>(int itemID)> resourceOfItem;
        std::function<std::optional<int>(ItemType itemType)> resourceOfType;
    };
    static void SetItemTable(ItemTable table);
    // Whether both lookups are installed.
    static bool HasItemTable();
};

}  // namespace game
