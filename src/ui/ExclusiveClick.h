#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Selectable.h"

namespace game {

// Lets only one of the buttons that carry it take a press at a time. The first press on such a
// button while no claim is held claims it (for the object that the event system selected for that
// press); a click fires the button's listeners only on the claiming button and ends the claim. The
// button's own click event is taken over at the first press, so that its listeners no longer fire
// directly. The claim also ends when the pointer leaves the claiming button, or when the claiming
// component is switched off or destroyed.
class ExclusiveClick : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerClickHandler,
                       public engine::IPointerExitHandler {
    ENGINE_COMPONENT(ExclusiveClick)

    ExclusiveClick() = default;
    // A copy takes over its own button's click event at its own first press.
    ExclusiveClick(const ExclusiveClick& other) : engine::Component(other), button(other.button) {}

    // The object that holds the press, shared by every instance; none while no press is claimed.
    static engine::Ref<engine::GameObject> selectedObject;

    engine::Event<> onClickEvent;  // the click event taken over from the button
    engine::Ref<engine::Button> button;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ReleaseClaim();
    bool tookOver_ = false;
};

}  // namespace game
