#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The Item master table's item_type, defined with its values in the data layer (data/ItemType.h);
// the tags only pass it on to the installed table, so its name is all the widget kit needs.
enum class ItemType : int;

// Where the item tags read the Item master table: the item resource id of the first row with an id,
// or of a type. The data layer fills it when the database opens (DatabaseAccess::Open; the widget kit
// sits below the data layer); left empty, the item tags are empty.
struct TextHelperServices {
    std::function<std::optional<int>(int itemID)> ResourceOfItem;
    std::function<std::optional<int>(ItemType itemType)> ResourceOfType;

    // The services in force.
    static TextHelperServices& Installed() {
        static TextHelperServices services;
        return services;
    }
};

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

};

}  // namespace game
