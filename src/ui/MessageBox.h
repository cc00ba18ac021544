#pragma once
#include <functional>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

class MessageBoxManager;

// The component on the root object of every box template: the base of all modal boxes.
//
// A box is made by MessageBoxManager::Create (inactive, not listed), filled by its caller, opened with
// MessageBoxManager::Show and closed with MessageBoxManager::Dismiss, which destroys it. Its buttons
// only run their callbacks; the caller decides whether a press closes the box. Only the cancel button,
// a tap on the dim background and the back key close a box on their own, and only while it is
// cancelable.
class MessageBox : public ComponentBase {
    ENGINE_COMPONENT(MessageBox)

    // The button registered by SetCancelButton (none until then).
    engine::Ref<engine::Button> cancelButton;

    // Whether the cancel button, the dim background and the back key close the box.
    bool Cancelable() const { return cancelable; }
    // Sets Cancelable and shows the cancel button exactly when the box is cancelable.
    void SetCancelable(bool value);

    // Raised around the opening and the closing of the box. Copies of a box start without handlers.
    engine::Event<> WillShowCallback;
    engine::Event<> DidShowCallback;
    engine::Event<> WillDismissCallback;
    engine::Event<> DidDismissCallback;

    // What the back key does while the box is the forefront box and is not cancelable; none at first.
    const std::function<void()>& AndroidBackKeyAction() const { return androidBackKeyAction; }
    void SetAndroidBackKeyAction(std::function<void()> action) { androidBackKeyAction = std::move(action); }

    // Run once, right after the box object has been made from its template; the kinds build their
    // buttons here.
    virtual void Created() {}
    // WillShowCallback, the box object made active, DidShowCallback.
    virtual void Show();
    // WillDismissCallback, the box object made inactive, DidDismissCallback, the box object destroyed.
    virtual void Dismiss();

    // Registers the cancel button: a click cancels the box with sound effect 2, and the box becomes
    // cancelable.
    void SetCancelButton(engine::Button* button);
    // Dismisses the box through the manager.
    void Cancel();

private:
    friend class MessageBoxManager;

    bool cancelable = false;
    std::function<void()> androidBackKeyAction;
    // Set when the closing starts; a box is closed only once.
    bool dismissed = false;
};

}  // namespace game
