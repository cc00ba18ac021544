/*
 * Fills a column by cloning one hidden template cell; without the template AddCell returns null
 * and adds nothing.
 */
#include "debug/DebugListPane.h"

#include "engine/GameObject.h"

namespace game::Debugging {

void DebugListPane::Initialize() {
    if (originalCell) originalCell->gameObject()->SetActive(false);
}

DebugListCell* DebugListPane::AddCell(const std::string& label, std::function<void()> onSelect) {
    if (!originalCell) return nullptr;
    engine::GameObject* clone =
        engine::Instantiate(originalCell->gameObject(), originalCell->transform()->parent());
    auto* cell = clone->GetComponent<DebugListCell>();
    clone->name = label;
    cell->SetLabel(label);
    // The cell's copy constructor leaves OnSelect out, so a clone starts with this action alone.
    cell->OnSelect += std::move(onSelect);
    // The clone is inactive like its template; this first activation connects its button.
    clone->SetActive(true);
    return cell;
}

}  // namespace game::Debugging
