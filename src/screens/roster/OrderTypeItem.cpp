/*
 * On waking, labels the tab with its order's localized name.
 */
#include "screens/roster/OrderTypeItem.h"

#include "ui/LocalizedText.h"

namespace game {

void OrderTypeItem::Awake() {
    if (label) label->SetText(LocalizedText::GetText(SortTypeExtention::Name(orderType)));
}

}  // namespace game
