/*
 * Routes a button's click through a claim shared by all instances: pressing claims, clicking fires
 * and releases.
 */
#include "ui/ExclusiveClick.h"

namespace game {

engine::Ref<engine::GameObject> ExclusiveClick::selectedObject;

void ExclusiveClick::Awake() { button = GetComponent<engine::Button>(); }

void ExclusiveClick::OnPointerDown(engine::PointerEventData&) {
    if (!selectedObject)
        if (engine::EventSystem* system = engine::EventSystem::current())
            selectedObject = system->currentSelectedGameObject();
    // The move happens once per component; a second one would overwrite the stored listeners with
    // the button's now empty event.
    if (!tookOver_ && button) {
        onClickEvent = std::move(button->onClick);
        button->onClick = engine::Event<>();
        tookOver_ = true;
    }
}

void ExclusiveClick::OnPointerClick(engine::PointerEventData&) {
    if (!selectedObject || selectedObject.Get() != gameObject()) return;
    // Released before the listeners run, so the claim is already free if one of them disables or
    // destroys this button.
    selectedObject = nullptr;
    onClickEvent.Invoke();
}

void ExclusiveClick::OnPointerExit(engine::PointerEventData&) { ReleaseClaim(); }
void ExclusiveClick::OnDisable() { ReleaseClaim(); }
void ExclusiveClick::OnDestroy() { ReleaseClaim(); }

void ExclusiveClick::ReleaseClaim() {
    if (selectedObject && selectedObject.Get() == gameObject()) selectedObject = nullptr;
}

}  // namespace game
