/*
 * Shows one party in a list and reports a tap on it by party number. SetData may be called again
 * for another party: the click handler is attached once and reads number and onSelected at the
 * time of the tap.
 */
#include "screens/roster/PartySlotCell.h"

namespace game {

void PartySlotCell::SetData(const UserParty& party, std::function<void(int)> selected, bool guard,
                            const std::string& text) {
    number = party.number;
    onSelected = std::move(selected);
    if (numberText) numberText->SetText(std::to_string(party.number));
    if (nameText) nameText->SetText(UserParty::Unescape(party.name));
    if (guardImage && guardImage->activeSelf() != guard) guardImage->SetActive(guard);
    if (guardText) guardText->SetText(text);
    if (button && !bound) {
        bound = true;
        engine::Ref<PartySlotCell> self(this);
        button->onClick += [self] {
            if (self) self->OnPointerClick();
        };
    }
}

void PartySlotCell::OnPointerClick() {
    // The guard image's own active state is what blocks the tap; no separate flag is kept.
    if (guardImage && guardImage->activeSelf()) return;
    if (onSelected) onSelected(number);
}

}  // namespace game
