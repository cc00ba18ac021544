/*
 * Relays button clicks to the view's own events and decides when the add button is visible.
 * Visibility is worked out from the database on each UpdateButtonActive call, so it has to be
 * called again after the selection or the set of active parties changes.
 */
#include "screens/roster/PartyEditorView.h"

#include <algorithm>

#include "data/DatabaseException.h"
#include "data/UserTables.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace game {

void PartyEditorView::Initialize() {
    // A second pass would subscribe the handlers again, and one click would then raise its event
    // twice.
    if (initialized) return;
    initialized = true;
    engine::Ref<PartyEditorView> self(this);
    if (addPartyButton)
        addPartyButton->onClick += [self] {
            if (self) self->onAddPartyButtonClicked.Invoke();
        };
    if (autoEditButton)
        autoEditButton->onClick += [self] {
            if (self) self->onAutoEditButtonClicked.Invoke();
        };
    if (partyMenuButtonController) {
        partyMenuButtonController->OnMoveButtonClicked += [self] {
            if (self) self->onMoveButtonClicked.Invoke();
        };
        partyMenuButtonController->OnCopyButtonClicked += [self] {
            if (self) self->onCopyButtonClicked.Invoke();
        };
        partyMenuButtonController->OnDeleteButtonClicked += [self] {
            if (self) self->onDeleteButtonClicked.Invoke();
        };
    }
}

void PartyEditorView::UpdateButtonActive(int selectedPartyNumber) {
    if (!addPartyButton) return;
    bool show = false;
    try {
        std::vector<UserParty> active = UserParty::GetActiveUserPartys();
        int highest = 0;
        for (const UserParty& party : active) highest = std::max(highest, party.number);
        // With active parties 1, 2 and 4, selecting 4 shows the button while 3 is below
        // MaxPartyCount; selecting 2 hides it. A failed read leaves show false, which hides it
        // too.
        show = selectedPartyNumber == highest && active.size() < static_cast<std::size_t>(UserParty::MaxPartyCount);
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the parties were not read: ") + e.what());
    }
    if (addPartyButton->gameObject()->activeSelf() != show) addPartyButton->gameObject()->SetActive(show);
}

}  // namespace game
