#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game::Debugging {

// One labelled cell of a list pane; a tap on its button raises OnSelect.
class DebugListCell : public ComponentBase {
    ENGINE_COMPONENT(DebugListCell)

    DebugListCell() = default;
    DebugListCell(const DebugListCell& other)
        : ComponentBase(other), labelText(other.labelText), button(other.button) {}

    engine::Ref<engine::Text> labelText;
    engine::Ref<engine::Button> button;
    engine::Event<> OnSelect;

    std::string Label() const { return labelText ? labelText->text : std::string(); }
    void SetLabel(const std::string& label) {
        if (labelText) labelText->text = label;
    }

protected:
    // The first activation connects the button.
    void Awake() override;
};

}  // namespace game::Debugging
