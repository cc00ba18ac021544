#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/UITabController.h"

namespace game {

// A tab group of the sort box: the item of each of its tabs, in tab order (the list keeps the name of
// the key group's in both groups).
template <class Item>
class SortTabController : public UITabController {
public:
    std::vector<engine::Ref<Item>> sortTypeTabList;

    // Takes in the tabs under the group's object when none is registered, also while the box that
    // holds them is still hidden, then lists their items.
    void Initialize() override {
        UITabController::Initialize();
        if (tabList.empty() && toggleGroup)
            for (UITab* tab : toggleGroup->GetComponentsInChildren<UITab>(true)) AddTab(tab);
        sortTypeTabList.clear();
        for (const auto& tab : tabList)
            if (tab)
                if (Item* item = tab->GetComponent<Item>()) sortTypeTabList.emplace_back(item);
    }
    // Selects the first tab.
    void Reset() {
        if (!sortTypeTabList.empty() && sortTypeTabList.front()) sortTypeTabList.front()->SetSelected(true);
    }
    // The first selected item, or null.
    Item* GetSelectedItem() const {
        for (const auto& item : sortTypeTabList)
            if (item && item->Selected()) return item.Get();
        return nullptr;
    }

protected:
    // Selects the first item that matches.
    template <class Match>
    void SelectWhere(Match match) {
        for (const auto& item : sortTypeTabList)
            if (item && match(*item)) {
                item->SetSelected(true);
                return;
            }
    }
};

}  // namespace game
