/*
 * Labels the tab on Awake, so sortType must be set before then.
 */
#include "screens/roster/SortTypeItem.h"

#include "ui/LocalizedText.h"

namespace game {

void SortTypeItem::Awake() {
    if (label) label->SetText(LocalizedText::GetText("SortType" + SortTypeExtention::Name(sortType)));
}

}  // namespace game
