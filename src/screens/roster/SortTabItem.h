#pragma once
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"
#include "ui/UITab.h"

namespace game {

// One tab of a group of the sort box: its label and its tab.
class SortTabItem : public ComponentBase {
    ENGINE_COMPONENT(SortTabItem)

    engine::Ref<engine::Text> label;
    engine::Ref<UITab> tab;

    bool Selected() const { return tab && tab->Selected(); }
    void SetSelected(bool value) {
        if (tab) tab->SetSelected(value);
    }
};

}  // namespace game
