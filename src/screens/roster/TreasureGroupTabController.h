#pragma once
#include "engine/GameObject.h"
#include "ui/UITab.h"
#include "ui/UITabController.h"

namespace game {

// The tab group of the treasure room, one tab per effect slot of the layout.
class TreasureGroupTabController : public UITabController {
    ENGINE_COMPONENT(TreasureGroupTabController)

    bool AllowSwitchOff() const { return toggleGroup && toggleGroup->allowSwitchOff; }
    void SetAllowSwitchOff(bool value) {
        if (toggleGroup) toggleGroup->allowSwitchOff = value;
    }
    const std::vector<engine::Ref<UITab>>& TabList() const { return tabList; }

    // The component T on the tab at that index; null past the last tab.
    template <class T>
    T* GetTabComponent(int index) const {
        if (index < 0 || static_cast<size_t>(index) >= tabList.size() || !tabList[static_cast<size_t>(index)]) return nullptr;
        return tabList[static_cast<size_t>(index)]->gameObject()->template GetComponent<T>();
    }
};

}  // namespace game
