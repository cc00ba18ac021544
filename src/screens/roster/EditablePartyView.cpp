/*
 * Lets the members of a party page be dragged between its slots and writes their changed places to
 * the database. A drag passes through OnBeginDrag, OnDrop and OnEndDrag, which share
 * draggingCharacterPlace: set at the start, cleared by the drop or, without one, by the end or a
 * cancel. OnDrop exchanges the slots' models and lets Arrangement close the gaps, all in one
 * transaction, and a failure makes RefreshCellView load the party again. The slots' models are the
 * working state, and Arrangement reads them, not the database.
 */
#include "screens/roster/EditablePartyView.h"

#include <string>

#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "screens/roster/CommandWindowController.h"

namespace game {

const std::optional<PartyViewData>& EditablePartyView::Data() const {
    // Static because a reference is returned; a local empty value would be gone after the return.
    static const std::optional<PartyViewData> none;
    return partyView ? partyView->Data() : none;
}

PartyFollowerView* EditablePartyView::SlotAt(int place) const {
    if (!partyView) return nullptr;
    // Compares the slot's own place, not its index, and gives null for a place that no slot has.
    for (const auto& slot : partyView->PartyFollowers())
        if (slot && slot->Place() == place) return slot.Get();
    return nullptr;
}

// Meant to run once per page: a second call would add every slot handler again, and one drop would
// then be handled twice.
void EditablePartyView::Initialize(std::function<bool(EditablePartyView*)> test) {
    if (!partyView) partyView = gameObject()->GetComponent<PartyView>();
    if (partyView) {
        partyView->Initialize();
        engine::Ref<EditablePartyView> self(this);
        for (const auto& slot : partyView->PartyFollowers()) {
            slot->onBeginDrag += [self](int place, engine::PointerEventData&) {
                if (self) self->OnBeginDrag(place);
            };
            slot->onEndDrag += [self](int place, engine::PointerEventData&) {
                if (self) self->OnEndDrag(place);
            };
            slot->onDrop += [self](int place, engine::PointerEventData&) {
                if (self) self->OnDrop(place);
            };
            slot->onClick += [self](int place, engine::PointerEventData&) {
                if (self) self->OnClick(place);
            };
            slot->onPointerEnter += [self](int place, engine::PointerEventData&) {
                if (self) self->OnPointerEnter(place);
            };
            slot->onPointerExit += [self](int place, engine::PointerEventData&) {
                if (self) self->OnPointerExit(place);
            };
        }
    }
    if (draggingTemplate) {
        // The template itself stays hidden; only its copy is shown, by SetData when a drag begins.
        draggingTemplate->gameObject()->SetActive(false);
        dragging = engine::Instantiate(draggingTemplate.Get(), transform());
        if (dragging) {
            dragging->gameObject()->name = "Dragging";
            dragging->transform()->localScale = {1, 1, 1};
            dragging->Initialize();
            dragging->SetData(nullptr);
        }
    }
    checkEditable = std::move(test);
    initialized = true;
}

void EditablePartyView::SetData(const std::optional<UserParty>& party, CommandWindowController* controller) {
    commandWindowController = controller;
    if (!partyView) return;
    try {
        // If MakeFromUserParty throws, the view's SetData is not reached and the page keeps what
        // it showed.
        partyView->SetData(PartyViewData::MakeFromUserParty(party));
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the party was not read: ") + e.what());
    }
}

void EditablePartyView::SetDataFromPartyNumber(int partyNumber, CommandWindowController* controller) {
    // Stays empty when the read throws, so the page is then set with no party instead of keeping
    // the previous one.
    std::optional<UserParty> party;
    try {
        party = UserParty::GetFromPartyNumber(partyNumber);
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the party was not read: ") + e.what());
    }
    SetData(party, controller);
}

void EditablePartyView::RefreshCellView() {
    const std::optional<PartyViewData>& shown = Data();
    if (!shown) return;
    // Copied first, because shown refers to data held by partyView, which SetData is about to
    // replace.
    UserParty party = shown->userParty;
    SetData(party, commandWindowController.Get());
}

bool EditablePartyView::Save(const UserPartyFollower& row) {
    try {
        // An update that returns false and one that throws both end as false, so the callers can
        // go on to the next row and combine the results.
        if (DatabaseAccess::Update(row)) return true;
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the member's place was not saved: ") + e.what());
    }
    return false;
}

void EditablePartyView::RestoreAlpha(int place) {
    // An empty slot goes to 0, not to full opacity: after the member of place 2 has moved to an
    // empty slot, slot 2 becomes invisible.
    if (PartyFollowerView* slot = SlotAt(place)) slot->SetAlpha(slot->IsValid() ? DefaultFollowerAlpha : 0.0f);
}

void EditablePartyView::OnBeginDrag(int place) {
    PartyFollowerView* slot = SlotAt(place);
    // An empty slot starts no drag; draggingCharacterPlace stays unset, and the enter and drop
    // handlers then return at once.
    if (!slot || !slot->IsValid()) return;
    draggingCharacterPlace = place;
    if (dragging) dragging->SetData(slot);
    slot->SetAlpha(DraggingFollowerAlpha);
    if (commandWindowController) commandWindowController->HideCommandWindow();
}

void EditablePartyView::OnPointerEnter(int place) {
    if (!IsDragging() || place == *draggingCharacterPlace) return;
    PartyFollowerView* slot = SlotAt(place);
    // Lights up only a slot with another member, the case in which a drop would swap the two.
    if (slot && slot->IsValid()) slot->SetEffectActive(true);
}

void EditablePartyView::OnPointerExit(int place) {
    // Does not ask for a running drag, so the effect also goes off when the drag ended before the
    // pointer left.
    if (PartyFollowerView* slot = SlotAt(place)) slot->SetEffectActive(false);
}

void EditablePartyView::OnDrop(int place) {
    if (!IsDragging()) return;
    const int from = *draggingCharacterPlace;
    PartyFollowerView* source = SlotAt(from);
    PartyFollowerView* target = SlotAt(place);
    if (!source || !target) return;
    // Both models are copied, since the first SetData below overwrites the slot from which the
    // second model came.
    std::optional<PartyFollowerViewData> a = source->Data();
    std::optional<PartyFollowerViewData> b = target->Data();
    // A row that is not valid counts as an empty slot, so the drop becomes a move and the source
    // slot is emptied.
    if (!b || !b->userPartyFollower.IsValid()) b.reset();
    target->SetEffectActive(false);
    // The drag is over from here on; the OnEndDrag that follows finds no stored place and uses the
    // one it is given.
    draggingCharacterPlace.reset();
    // The swap and the compaction stand or fall together: half of them written would leave two
    // members on one place.
    DatabaseAccess::TransactionOutcome written = DatabaseAccess::TryInTransaction([&] {
        bool saved = true;
        // Dropping the member of place 0 on place 2, also taken, stores 2 for the first and 0 for
        // the second. Dropping it on the empty place 4 stores 4 and leaves a hole at 0, which
        // Arrangement closes.
        if (from != place && a) {
            a->userPartyFollower.place = place;
            saved = Save(a->userPartyFollower);
            if (b) {
                b->userPartyFollower.place = from;
                // Save stands left of && so that it runs even after the first row failed; the same
                // goes for Arrangement in the return below.
                saved = Save(b->userPartyFollower) && saved;
            }
            // The slots must hold the new models before Arrangement runs, because it looks for
            // holes in the slots.
            target->SetData(a, false);
            source->SetData(b, false);
        }
        return Arrangement() && saved;
    });
    // Not written: the slots show the places as they are stored.
    if (!written) {
        engine::Log::Error("the members' places were not saved: " + written.Failure);
        RefreshCellView();
    }
    // A drop on the dragged slot itself changes no model, so its opacity is set back here.
    RestoreAlpha(from);
}

void EditablePartyView::OnEndDrag(int place) {
    // The copy listens to the same event and may already have let go of its slot.
    if (dragging && dragging->Target()) dragging->SetData(nullptr);
    if (draggingCharacterPlace) {
        RestoreAlpha(*draggingCharacterPlace);
        draggingCharacterPlace.reset();
    } else {
        // After a drop the stored place is already cleared, so the slot that raised the event is
        // restored.
        RestoreAlpha(place);
    }
}

void EditablePartyView::CancelDrag() {
    // Undoes only the look and the state of the drag; no model has changed before a drop, so there
    // is nothing to save.
    if (!draggingCharacterPlace) return;
    RestoreAlpha(*draggingCharacterPlace);
    draggingCharacterPlace.reset();
    if (dragging) dragging->SetData(nullptr);
}

void EditablePartyView::OnClick(int place) {
    if (IsDragging()) return;
    PartyFollowerView* slot = SlotAt(place);
    if (slot && slot->IsValid() && commandWindowController) commandWindowController->ShowPartyFollowerCommandWindow(slot);
}

// Works in two passes: models move forward until the filled slots form one unbroken run, then each
// row whose place differs from its slot's is saved. With slots A, empty, B, empty, C numbered from
// 0, count is 3 and the leading run 1; B moves to slot 1, C to slot 2, and only those two rows are
// written.
bool EditablePartyView::Arrangement() {
    if (!partyView) return true;
    const auto& slots = partyView->PartyFollowers();
    auto filled = [&](std::size_t i) { return slots[i] && slots[i]->IsValid(); };
    auto leadingRun = [&] {
        std::size_t run = 0;
        while (run < slots.size() && filled(run)) ++run;
        return run;
    };
    std::size_t count = 0;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (filled(i)) ++count;
    // Without a hole nothing is compared or saved, which is why OnDrop saves the rows of a swap
    // itself.
    if (leadingRun() == count) return true;
    while (leadingRun() != count) {
        std::size_t hole = leadingRun();
        // Takes the nearest member behind the hole, so the members keep their order. Each round
        // makes the leading run longer, so the loop ends.
        std::size_t next = hole + 1;
        while (next < slots.size() && !filled(next)) ++next;
        if (next >= slots.size()) break;
        std::optional<PartyFollowerViewData> model = slots[next]->Data();
        slots[hole]->SetData(model, false);
        slots[next]->SetData(std::nullopt, false);
    }
    bool saved = true;
    for (std::size_t i = 0; i < count; ++i) {
        std::optional<PartyFollowerViewData> model = slots[i]->Data();
        // The place in the row travelled with the model and is still the old one, so a difference
        // marks a member that moved.
        if (!model || model->userPartyFollower.place == slots[i]->Place()) continue;
        model->userPartyFollower.place = slots[i]->Place();
        saved = Save(model->userPartyFollower) && saved;
        slots[i]->SetData(model, false);
    }
    return saved;
}

void EditablePartyView::AddPartyCharacter(const UserFollower& userFollower) {
    const std::optional<PartyViewData>& shown = Data();
    if (!shown) return;
    UserParty party = shown->userParty;
    std::optional<UserPartyFollower> row;
    try {
        row = party.AddPartyFollower(userFollower.record_id);
        // Without a row the page stays as it is; with one, only the slot at the row's place is
        // filled and the others are not read again.
        if (row)
            if (PartyFollowerView* slot = SlotAt(row->place))
                slot->SetData(PartyFollowerViewData::MakeFromUserPartyFollower(*row), false);
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the follower was not added: ") + e.what());
    }
}

void EditablePartyView::RemovePartyFollower(int place) {
    if (!partyView) return;
    for (const auto& slot : partyView->PartyFollowers())
        if (slot && slot->Data() && slot->Data()->Place() == place && slot->IsValid()) {
            // Comes before Arrangement, which can only close a hole that is already in the slots.
            slot->RemoveFromParty();
            (void)Arrangement();
            // Stops after one member: Arrangement may have given this place to the next one, who
            // must not be removed as well.
            return;
        }
}

void EditablePartyView::UpdateGuard() {
    // Without a test, as before Initialize, the page counts as not editable and the guard is
    // shown.
    const bool editable = checkEditable ? checkEditable(this) : false;
    // Guard and editable must be opposites, so equal values mean that the guard has to be
    // switched.
    if (guardObject && guardObject->activeSelf() == editable) guardObject->SetActive(!editable);
}

void EditablePartyView::Update() { UpdateGuard(); }

void EditablePartyView::OnDisable() {
    // A page switched off during a drag would otherwise keep its dimmed slot and the stored place.
    CancelDrag();
    UpdateGuard();
}

// The flag is ignored, so a drag is cancelled on pausing and on resuming alike.
void EditablePartyView::OnApplicationPause(bool) { CancelDrag(); }

}  // namespace game
