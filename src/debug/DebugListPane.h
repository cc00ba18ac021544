#pragma once
#include <functional>
#include <string>

#include "debug/DebugListCell.h"
#include "debug/DebugPane.h"

namespace game::Debugging {

// A column of cells, one per call of AddCell, in the order of the calls.
class DebugListPane : public DebugPane {
    ENGINE_COMPONENT(DebugListPane)

    // The template cell; hidden.
    engine::Ref<DebugListCell> originalCell;

    void Initialize() override;
    // A clone of the template cell after the last one, with its label and its action.
    DebugListCell* AddCell(const std::string& label, std::function<void()> onSelect);
};

}  // namespace game::Debugging
