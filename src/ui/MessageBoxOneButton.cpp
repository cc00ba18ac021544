/*
 * Connects a box's single button to a replaceable callback: Created adds one click listener,
 * SetButton changes what it runs, and Dismiss removes it.
 */
#include "ui/MessageBoxOneButton.h"

#include "ui/LocalizedText.h"
#include "ui/MessageBoxButtonPart.h"

namespace game {

std::vector<std::string> MessageBoxOneButton::BackKeyLabels() {
    return {LocalizedText::GetText("OK"), LocalizedText::GetText("Yes"), "閉じる", "タイトルへ", "ショップへ",
            "妖怪広場へ"};
}

void MessageBoxOneButton::Created() {
    MessageBoxSimple::Created();
    if (!button) return;
    // The listener holds a Ref instead of a bare pointer, so a click after the box is gone finds
    // null and does nothing.
    engine::Ref<MessageBoxOneButton> self(this);
    clickListener = button->onClick.Add([self] {
        MessageBoxOneButton* box = self.Get();
        if (!box || !box->ButtonClickCallback) return;
        // A copy, since the callback may call SetButton and replace the function being run.
        std::function<void()> callback = box->ButtonClickCallback;
        callback();
    });
}

void MessageBoxOneButton::Dismiss() {
    if (button && clickListener) button->onClick.Remove(clickListener);
    // Zero means no listener, so a second call removes nothing.
    clickListener = 0;
    MessageBoxSimple::Dismiss();
}

void MessageBoxOneButton::SetButton(const MessageBoxButtonData& data) {
    if (engine::Text* label = MessageBoxButtonPart::Label(button.Get())) label->SetText(data.Text);
    ButtonClickCallback = data.OnClickCallback;
    if (MessageBoxButtonPart::IsOneOf(data.Text, BackKeyLabels())) SetAndroidBackKeyAction(data.OnClickCallback);
}

}  // namespace game
