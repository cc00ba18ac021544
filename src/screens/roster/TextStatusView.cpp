/*
 * Writes the base text and shows the corrected label only when it has something to say; hidden, it
 * keeps its previous text.
 */
#include "screens/roster/TextStatusView.h"

#include "engine/GameObject.h"

namespace game {

void TextStatusView::SetTexts(const std::string& baseValue, const std::string& correctedValue) {
    if (baseText) baseText->SetText(baseValue);
    if (!correctedText) return;
    const bool visible = !correctedValue.empty();
    correctedText->gameObject()->SetActive(visible);
    if (visible) correctedText->SetText(correctedValue);
}

}  // namespace game
