#pragma once
// What the tests of the list screens use to drive the follower and enemy filter dialogs: the box of a
// kind that is shown now and the dialog's item that stands for a value.
#include <algorithm>
#include <vector>

#include "engine/Object.h"
#include "screens/roster/FilterUIItem.h"
#include "ui/MessageBoxManager.h"

namespace test_support {

// The topmost shown box of that kind, or null.
template <class Box>
Box* OpenBox() {
    auto* manager = game::MessageBoxManager::Instance();
    for (int i = manager ? manager->ActiveMessageBoxCount() - 1 : -1; i >= 0; --i)
        if (auto* box = dynamic_cast<Box*>(manager->GetMessageBoxAtIndex(i))) return box;
    return nullptr;
}

// The item of a dialog group that stands for the value, or null when the group does not offer it.
inline game::FilterUIItem* FilterItem(const std::vector<engine::Ref<game::FilterUIItem>>& items, int value) {
    auto it = std::find_if(items.begin(), items.end(), [value](const auto& i) { return i && i->TypeNum() == value; });
    return it == items.end() ? nullptr : it->Get();
}

}  // namespace test_support
