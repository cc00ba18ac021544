/*
 * Shows the terms in a scrolling box and, when asked to, holds the OK button back until the agree
 * toggle is on. The toggle flag has to be set before Show, which reads it once and attaches the
 * listeners; Dismiss takes them off again.
 */
#include "screens/title/MessageBoxUserPolicy.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Transform.h"
#include "ui/MessageBoxButtonPart.h"
#include "ui/MessageBoxManager.h"

namespace game {

void MessageBoxUserPolicy::ShowTermsOfUse() {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    MessageBoxUserPolicy* box = manager ? manager->Create<MessageBoxUserPolicy>() : nullptr;
    if (!box) return;
    box->SetIsNeededCheckToggle(false);
    engine::Ref<MessageBoxUserPolicy> self(box);
    // The callback is stored in the very box it closes, so it holds a Ref and tests it before the
    // dismissal.
    box->SetButton(MessageBoxButtonData("OK", [self] {
        if (MessageBoxManager* m = MessageBoxManager::Instance(); m && self) m->Dismiss(self.Get());
    }));
    manager->Show(box);
}

void MessageBoxUserPolicy::Created() {
    MessageBoxScroll::Created();
    SetTitle(TitleText);
    SetMessage(userPolicyFile ? userPolicyFile->text : std::string());
}

void MessageBoxUserPolicy::SetButton(const MessageBoxButtonData& data) {
    if (engine::Text* label = MessageBoxButtonPart::Label(okButton.Get())) label->SetText(data.Text);
    buttonClickCallback = data.OnClickCallback;
}

void MessageBoxUserPolicy::Show() {
    MessageBoxScroll::Show();
    engine::Ref<MessageBoxUserPolicy> self(this);
    engine::GameObject* row = nullptr;
    // The toggle's parent is switched instead of the toggle alone, so that everything in the row
    // is hidden with it.
    if (checkToggle && checkToggle->transform()->parent()) row = checkToggle->transform()->parent()->gameObject();
    if (okButton && !okListener) okListener = okButton->onClick.Add([self] {
        if (self) self->OnOk();
    });
    if (isNeededCheckToggle) {
        if (row) row->SetActive(true);
        if (checkToggle && !toggleListener) toggleListener = checkToggle->onValueChanged.Add([self](bool value) {
            if (self) self->OnToggleChanged(value);
        });
        // Disabled directly, so the starting state does not depend on SetIsOn raising a change
        // event.
        if (okButton) okButton->SetInteractable(false);
        if (checkToggle) checkToggle->SetIsOn(false);
    } else {
        if (row) row->SetActive(false);
        if (okButton) okButton->SetInteractable(true);
    }
}

void MessageBoxUserPolicy::Dismiss() {
    if (checkToggle && toggleListener) checkToggle->onValueChanged.Remove(toggleListener);
    if (okButton && okListener) okButton->onClick.Remove(okListener);
    // Back to 0, so that a later Show attaches the listeners afresh.
    toggleListener = 0;
    okListener = 0;
    MessageBoxScroll::Dismiss();
}

void MessageBoxUserPolicy::OnToggleChanged(bool value) {
    if (okButton) okButton->SetInteractable(value);
}

void MessageBoxUserPolicy::OnOk() {
    // Calling an empty std::function would throw, so a press without a callback does nothing.
    if (buttonClickCallback) buttonClickCallback();
}

}  // namespace game
