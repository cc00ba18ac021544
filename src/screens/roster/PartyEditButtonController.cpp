/*
 * Switches between the two button looks by activating one object and deactivating the other, and
 * forwards both buttons to one event. Initialize must run before clicks reach onClick.
 */
#include "screens/roster/PartyEditButtonController.h"

#include "data/UserTables.h"

namespace game {

void PartyEditButtonController::Initialize() {
    // A second call would make one click raise onClick twice.
    if (bound) return;
    bound = true;
    engine::Ref<PartyEditButtonController> self(this);
    for (engine::Button* button : {partyEditButton.Get(), gridButton.Get()})
        if (button)
            button->onClick += [self] {
                if (self) self->onClick.Invoke();
            };
}

std::string PartyEditButtonController::CircledNumber(int partyNumber) {
    // The three-byte UTF-8 form fits codes from U+0800 to U+FFFF. Party 1 gives 0x2460, which
    // becomes the bytes E2 91 A0.
    const unsigned code = 0x245Fu + static_cast<unsigned>(partyNumber);
    std::string out;
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
    return out;
}

void PartyEditButtonController::ShowEditButton(int partyNumber, const std::string& partyName) {
    if (partyNameBadgeText) partyNameBadgeText->SetText(CircledNumber(partyNumber) + UserParty::Unescape(partyName));
    if (partyEditButton) partyEditButton->gameObject()->SetActive(true);
    if (gridButton) gridButton->gameObject()->SetActive(false);
}

void PartyEditButtonController::ShowGridButton() {
    if (partyEditButton) partyEditButton->gameObject()->SetActive(false);
    if (gridButton) gridButton->gameObject()->SetActive(true);
}

// True only when both buttons exist and are interactable, although just one of them is shown at a
// time.
bool PartyEditButtonController::ButtonInteractable() const {
    return partyEditButton && gridButton && partyEditButton->interactable() && gridButton->interactable();
}

void PartyEditButtonController::SetButtonInteractable(bool value) {
    if (partyEditButton) partyEditButton->SetInteractable(value);
    if (gridButton) gridButton->SetInteractable(value);
}

}  // namespace game
