#pragma once
#include <string>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "framework/ComponentBase.h"

namespace game::Debugging {

class DebugPane;

// One column of the menu: its title and the area its pane fills.
class DebugPaneHolder : public ComponentBase {
    ENGINE_COMPONENT(DebugPaneHolder)

    int PaneIndex = 0;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::RectTransform> paneParent;

    std::string Title() const { return titleText ? titleText->text : std::string(); }
    void SetTitle(const std::string& title) {
        if (titleText) titleText->text = title;
    }

    void Initialize(int paneIndex, const std::string& title);
    // Moves the pane under paneParent, stretched over it.
    void SetPane(DebugPane* pane);
};

}  // namespace game::Debugging
