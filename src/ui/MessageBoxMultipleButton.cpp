/*
 * Fills a box with buttons copied from one template button, which Created hides, and ties the back
 * key to buttons with certain labels.
 */
#include "ui/MessageBoxMultipleButton.h"

#include "engine/GameObject.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxButtonPart.h"

namespace game {

std::vector<std::string> MessageBoxMultipleButton::BackKeyLabels() {
    return {LocalizedText::GetText("OK"), LocalizedText::GetText("No"), "リトライ", "コンティニューしない", "あとで",
            "バックアップしない", "復帰しない"};
}

void MessageBoxMultipleButton::Created() {
    MessageBoxSimple::Created();
    if (originalButton) originalButton->gameObject()->SetActive(false);
}

void MessageBoxMultipleButton::AddButton(const MessageBoxButtonData& data) {
    MessageBoxButtonPart::AddFromTemplate(originalButton.Get(), data);
    // The shown text itself is compared, so a differently worded label leaves the back key
    // unchanged.
    if (MessageBoxButtonPart::IsOneOf(data.Text, BackKeyLabels())) SetAndroidBackKeyAction(data.OnClickCallback);
}

}  // namespace game
