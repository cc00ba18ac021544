/*
 * Collects buttons under one parent and passes the front flag on to them.
 */
#include "battle/hud/DispatchButtonGroup.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

void DispatchButtonGroup::AddDispatchButton(DispatchButtonController* button) {
    if (!button) return;
    // The button stays off while its parent and scale change and is switched on once both are set.
    button->gameObject()->SetActive(false);
    button->transform()->SetParent(transform(), false);
    button->transform()->localScale = engine::Vector3(1, 1, 1);
    button->gameObject()->SetActive(true);
    dispatchButtonList.emplace_back(button);
}

void DispatchButtonGroup::SetFront(bool front) {
    isFront = front;
    for (auto& button : dispatchButtonList)
        if (button) button->SetFront(front);
}

}  // namespace game
