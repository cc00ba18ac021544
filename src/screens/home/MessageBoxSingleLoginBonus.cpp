#include "screens/home/MessageBoxSingleLoginBonus.h"

#include "engine/Selectable.h"

namespace game {

void MessageBoxSingleLoginBonus::Created() {
    MessageBox::Created();
    if (!cancelButtonBuilder) return;
    cancelButtonBuilder->Build();
    // The built button is the blueprint's root (the box is not shown yet, so nothing under it is active).
    if (UIBlueprint* built = cancelButtonBuilder->Built())
        if (auto* button = built->gameObject()->GetComponent<engine::Button>()) SetCancelButton(button);
}

}  // namespace game
