/*
 * Reads the parties once when the box is created and turns them into cells when it is shown. The
 * guard number and guard text are passed to the cells in Show, so both must be set before it.
 */
#include "screens/roster/MessageBoxPartySlotList.h"

#include <algorithm>

#include "data/DatabaseException.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace game {

void MessageBoxPartySlotList::SetMessage(const std::string& text) {
    if (messageText) messageText->SetText(text);
}

void MessageBoxPartySlotList::Created() {
    MessageBoxHasCancelButton::Created();
    if (cellTemplate) cellTemplate->gameObject()->SetActive(false);
    try {
        parties = UserParty::GetActiveUserPartys();
    } catch (const DatabaseException& e) {
        // After a failed read the list stays empty and the box opens without cells.
        engine::Log::Error(std::string("the parties were not read: ") + e.what());
    }
    std::stable_sort(parties.begin(), parties.end(),
                     [](const UserParty& a, const UserParty& b) { return a.number < b.number; });
}

void MessageBoxPartySlotList::Show() {
    MessageBoxHasCancelButton::Show();
    if (!cellTemplate) return;
    engine::Ref<MessageBoxPartySlotList> self(this);
    auto selected = [self](int number) {
        if (self) self->OnPartySlotSelected.Invoke(number);
    };
    for (std::size_t i = 0; i < parties.size(); ++i) {
        // Cells are kept between shows and only missing ones are copied: three parties make Cell0
        // to Cell2 on the first Show and none on the second, which just sets their data again.
        if (i == cells.size()) {
            PartySlotCell* cell = engine::Instantiate(cellTemplate.Get(), cellTemplate->transform()->parent());
            if (!cell) return;
            cell->gameObject()->name = "Cell" + std::to_string(i);
            cell->transform()->localScale = {1, 1, 1};
            cells.emplace_back(cell);
        }
        PartySlotCell* cell = cells[i].Get();
        cell->SetData(parties[i], selected, parties[i].number == GuardPartyNumber, GuardText);
        cell->gameObject()->SetActive(true);
    }
}

}  // namespace game
