#pragma once
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

// One tab: wraps a toggle and reports each of its changes, on or off, with itself.
class UITab : public ComponentBase {
    ENGINE_COMPONENT(UITab)

    UITab() = default;
    // A copy is not subscribed to its toggle until it is initialised.
    UITab(const UITab& other) : ComponentBase(other), toggle(other.toggle), OnValueChanged(other.OnValueChanged) {}

    engine::Ref<engine::Toggle> toggle;
    engine::Event<UITab*> OnValueChanged;

    // Whether the toggle is on; setting it switches the toggle, which reports a change of state.
    bool Selected() const;
    void SetSelected(bool selected);
    void SetInteractable(bool interactable);
    void SetToggleGroup(engine::ToggleGroup* group);
    // Follows the toggle's changes from now on (once, however often it is called).
    void Initialize();

private:
    engine::Ref<engine::Toggle> subscribedToggle_;
    int toggleHandler_ = 0;
};

}  // namespace game
