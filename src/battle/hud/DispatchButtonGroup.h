#pragma once
#include <vector>

#include "battle/hud/DispatchButtonController.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace game {

// One group of at most five dispatch buttons; in front its buttons take taps, at the rear they wait.
class DispatchButtonGroup : public ComponentBase {
    ENGINE_COMPONENT(DispatchButtonGroup)

    void Initialize() { dispatchButtonList.clear(); }
    // The button becomes a child of the group (scale one) and joins the list.
    void AddDispatchButton(DispatchButtonController* button);
    // Stores the flag and hands it to every button, each of which refreshes.
    void SetFront(bool front);
    bool IsFront() const { return isFront; }
    const std::vector<engine::Ref<DispatchButtonController>>& DispatchButtonList() const { return dispatchButtonList; }

private:
    std::vector<engine::Ref<DispatchButtonController>> dispatchButtonList;
    bool isFront = true;
};

}  // namespace game
