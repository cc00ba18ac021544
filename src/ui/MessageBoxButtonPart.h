#pragma once
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Selectable.h"
#include "ui/MessageBoxButtonData.h"

namespace game {

// A button of a box: an object with the button on its root and its label, a text, on it or below it.
struct MessageBoxButtonPart {
    // The label of the button (inactive objects included); null when it has none.
    static engine::Text* Label(const engine::Button* button);
    // A copy of the template button under the template's parent, as its last child, switched on, with
    // the label and a click listener that invokes the data's callback (nothing when it has none).
    static engine::Button* AddFromTemplate(const engine::Button* templateButton, const MessageBoxButtonData& data);
    // Exact, case-sensitive comparison with each label.
    static bool IsOneOf(const std::string& text, const std::vector<std::string>& labels);
};

}  // namespace game
