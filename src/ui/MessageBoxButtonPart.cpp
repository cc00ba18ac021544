/*
 * Makes box buttons by cloning a template button beside it, then filling in the clone's label and
 * click listener; a null template gives null.
 */
#include "ui/MessageBoxButtonPart.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

engine::Text* MessageBoxButtonPart::Label(const engine::Button* button) {
    return button ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
}

engine::Button* MessageBoxButtonPart::AddFromTemplate(const engine::Button* templateButton,
                                                       const MessageBoxButtonData& data) {
    if (!templateButton) return nullptr;
    engine::GameObject* original = templateButton->gameObject();
    engine::GameObject* clone = engine::Instantiate(original, original->transform()->parent());
    // Last place keeps buttons in the order they were added; the clone is switched on even when
    // the template is inactive.
    clone->transform()->SetAsLastSibling();
    clone->SetActive(true);
    auto* button = clone->GetComponent<engine::Button>();
    if (engine::Text* label = Label(button)) label->SetText(data.Text);
    // Copied out because data is only a reference, while the listener outlives this call.
    std::function<void()> callback = data.OnClickCallback;
    button->onClick.Add([callback] {
        if (callback) callback();
    });
    return button;
}

bool MessageBoxButtonPart::IsOneOf(const std::string& text, const std::vector<std::string>& labels) {
    return std::find(labels.begin(), labels.end(), text) != labels.end();
}

}  // namespace game
