#pragma once
#include <string>
#include <string_view>

#include "data/ItemType.h"

namespace game {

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
