/*
 * Runs the opening, closing and cancelling of a modal box, raising an event before and after each
 * switch of its root object; Cancel goes through the manager, so without one the box stays open.
 */
#include "ui/MessageBox.h"

#include "engine/GameObject.h"
#include "framework/AudioRequestNames.h"
#include "framework/ClickAudio.h"
#include "ui/MessageBoxManager.h"

namespace game {

void MessageBox::SetCancelable(bool value) {
    cancelable = value;
    if (engine::Button* button = cancelButton.Get()) button->gameObject()->SetActive(value);
}

void MessageBox::Show() {
    WillShowCallback.Invoke();
    gameObject()->SetActive(true);
    DidShowCallback.Invoke();
}

void MessageBox::Dismiss() {
    dismissed = true;
    WillDismissCallback.Invoke();
    gameObject()->SetActive(false);
    DidDismissCallback.Invoke();
    // At the end of the frame: the press that closed the box may still be running in it.
    engine::Destroy(gameObject());
}

// The listener holds a Ref, so a click after the box is destroyed finds null. SetCancelable comes
// last because it shows the button stored above; with a null button the box still becomes
// cancelable.
void MessageBox::SetCancelButton(engine::Button* button) {
    cancelButton = button;
    if (button) {
        engine::Ref<MessageBox> self(this);
        button->onClick.Add([self] {
            if (MessageBox* box = self.Get()) box->Cancel();
        });
        if (auto* click = button->GetComponent<ClickAudio>()) click->SetAudioRequestName(AudioRequestNames::SE(2));
    }
    SetCancelable(true);
}

void MessageBox::Cancel() {
    if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->Dismiss(this);
}

}  // namespace game
