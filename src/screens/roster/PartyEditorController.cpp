/*
 * Runs the party editor: a snapping scroller with one page per active party, where the page that
 * snaps into place becomes the selected party. The selection is held as selectedPartyNumber plus
 * the cached selectedParty and members, which UpdateSelectedPartyViewData rereads from the
 * database. Edits follow one path: change the database, then reread the cache and refresh the
 * pages, or reload the scroller and let ScrollerSnapped bring the selection up to date. Reloads
 * and snaps are spread over frames through Delay, and IsSettling tells when that has come to rest.
 */
#include "screens/roster/PartyEditorController.h"

#include <algorithm>

#include "data/DatabaseException.h"
#include "data/Prefs.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxSimple.h"
#include "screens/roster/CommandWindowController.h"
#include "screens/roster/MessageBoxAutoEdit.h"
#include "screens/roster/MessageBoxPartySlotList.h"
#include "screens/roster/PartyDragHandler.h"
#include "ui/PageNation.h"

namespace game {

// Call it once: the handlers are added without a check for earlier ones. They capture a Ref to the
// controller and test it, so an event raised after the controller is gone does nothing.
void PartyEditorController::Initialize() {
    try {
        selectedPartyNumber = Prefs::GetInt(SelectedPartyNumberKey, 0);
        // The stored number may name no party, for instance on a first run, when it reads as 0.
        // The first active party then takes its place and is stored at once.
        if (!UserParty::GetFromPartyNumber(selectedPartyNumber)) {
            std::vector<UserParty> active = UserParty::GetActiveUserPartys();
            if (!active.empty()) {
                selectedPartyNumber = active.front().number;
                Prefs::SetInt(SelectedPartyNumberKey, selectedPartyNumber);
            }
        }
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the parties were not read: ") + e.what());
    }
    engine::Ref<PartyEditorController> self(this);
    if (scroller) {
        scroller->SetDelegate(this);
        scroller->scrollerSnapped += [self](engine::RecyclingScroller* list, int cellIndex, int dataIndex,
                                            engine::RecyclingScrollerCell* cell) {
            if (self) self->ScrollerSnapped(list, cellIndex, dataIndex, cell);
        };
        if (auto* drag = scroller->gameObject()->GetComponent<PartyDragHandler>()) {
            drag->onDrag += [self](engine::PointerEventData& e) {
                if (self) self->ScrollerDrag(e);
            };
            drag->onEndDrag += [self](engine::PointerEventData&) {
                if (self) self->ScrollerSnap();
            };
        } else {
            engine::Log::Error("dragHandler is null.");
        }
    } else {
        engine::Log::Error("scroller is null.");
    }
    if (pageTemplate) {
        // The template's width serves as the size of every page, so it must be measured before the
        // scroller is loaded.
        if (engine::RectTransform* rect = pageTemplate->gameObject()->rectTransform()) cellSize = rect->rect().width;
    }
    if (partyEditorView) {
        partyEditorView->Initialize();
        partyEditorView->onAddPartyButtonClicked += [self] {
            if (self) self->AddParty();
        };
        partyEditorView->onMoveButtonClicked += [self] {
            if (self) self->MoveParty();
        };
        partyEditorView->onCopyButtonClicked += [self] {
            if (self) self->CopyParty();
        };
        partyEditorView->onDeleteButtonClicked += [self] {
            if (self) self->DeleteSelectedParty();
        };
        partyEditorView->onAutoEditButtonClicked += [self] {
            if (self && self->commandWindowController) self->commandWindowController->HideCommandWindow();
        };
        partyEditorView->onAutoEditButtonClicked += [self] {
            if (self) self->AutoEdit();
        };
        partyEditorView->UpdateButtonActive(selectedPartyNumber);
    }
    UpdateSelectedPartyViewData();
    if (pageNation) pageNation->Initialize();
    if (commandWindowController && commandWindowController->partyFollowerCommandWindow) {
        // Assigned rather than added: the command window has one such handler, and this replaces
        // whatever was set before.
        commandWindowController->partyFollowerCommandWindow->ExtensionButtonClicked = [self](PartyFollowerView* slot) {
            if (self) self->RemoveFollower(slot);
        };
    }
}

// Reads the database afresh instead of returning the cached selectedParty. The result is empty
// both when no party has the number and when the read fails.
std::optional<UserParty> PartyEditorController::GetSelectedParty() const {
    try {
        return UserParty::GetFromPartyNumber(selectedPartyNumber);
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the selected party was not read: ") + e.what());
    }
    return std::nullopt;
}

// A failed read looks like having no parties, so the scroller then gets zero pages.
std::vector<UserParty> PartyEditorController::GetActiveUserPartys() const {
    try {
        return UserParty::GetActiveUserPartys();
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the parties were not read: ") + e.what());
    }
    return {};
}

// Searches just the cells the scroller has active, so the result is null while the selected
// party's page is scrolled out or not yet loaded.
EditablePartyView* PartyEditorController::SelectedPage() const {
    if (!scroller) return nullptr;
    for (engine::RecyclingScrollerCell* cell : scroller->ActiveCells())
        if (auto* page = dynamic_cast<EditablePartyView*>(cell))
            if (page->Data() && page->Data()->userParty.number == selectedPartyNumber) return page;
    return nullptr;
}

engine::Task<> PartyEditorController::DelayTask(int frame, std::function<void()> onFinish) {
    for (int i = 0; i < frame; ++i) {
        engine::WaitForEndOfFrame wait;
        co_await wait;
    }
    // Lowered before the callback, so a callback that calls Delay again raises the count anew and
    // IsSettling stays true between the two waits.
    --pendingDelays;
    onFinish();
}

bool PartyEditorController::IsSettling() const { return pendingDelays > 0 || (scroller && scroller->IsSnapping()); }

void PartyEditorController::Delay(int frame, std::function<void()> onFinish) {
    // With no frames to wait, the callback runs inside this call and the count is never touched.
    if (frame <= 0) {
        onFinish();
        return;
    }
    // Raised before the coroutine starts, so IsSettling is true as soon as Delay returns;
    // DelayTask takes it back.
    ++pendingDelays;
    StartCoroutine(DelayTask(frame, std::move(onFinish)));
}

// The active parties in number order: page i shows the party at index i.
int PartyEditorController::GetNumberOfCells(engine::RecyclingScroller&) {
    return static_cast<int>(GetActiveUserPartys().size());
}

float PartyEditorController::GetCellViewSize(engine::RecyclingScroller&, int) { return cellSize; }

engine::RecyclingScrollerCell* PartyEditorController::GetCellView(engine::RecyclingScroller& list, int dataIndex, int) {
    std::vector<UserParty> parties = GetActiveUserPartys();
    // Sorted here so that the index matches the party number order that
    // CalculateScrollerPositionByPartyNumber and ScrollerJumpTo count on.
    std::sort(parties.begin(), parties.end(), [](const UserParty& a, const UserParty& b) { return a.number < b.number; });
    EditablePartyView* page = list.GetCellView(pageTemplate.Get());
    if (!page) return nullptr;
    // The scroller reuses pages, so the handlers are added only the first time. The predicate
    // reads selectedPartyNumber when it is called and so follows later changes of the selection.
    if (!page->Initialized()) {
        engine::Ref<PartyEditorController> self(this);
        page->Initialize([self](EditablePartyView* shown) {
            return self && shown && shown->Data() && shown->Data()->userParty.number == self->selectedPartyNumber;
        });
        // After the page has stored a new name, the label of the selected party shows it.
        if (page->partyView && page->partyView->nameInputField)
            page->partyView->nameInputField->onEndEdit += [self](std::string) {
                if (self) self->UpdateSelectedPartyText();
            };
    }
    // Stays empty when the index is outside the list, as after a failed read; the page then gets
    // no party, and ScrollerSnapped treats it as not ready.
    std::optional<UserParty> party;
    if (dataIndex >= 0 && dataIndex < static_cast<int>(parties.size())) party = parties[static_cast<size_t>(dataIndex)];
    page->SetData(party, commandWindowController.Get());
    return page;
}

// Turns a party number into a scroll position from 0 to 1, taking the numbers as running from 1
// without gaps. If the page starts at 800 in a scroll size of 1200, the result is about 0.67. A
// number beyond the count gives the end: once party 4 of 4 is deleted, 4 - 1 is not below the new
// count of 3, so the last page is chosen.
float PartyEditorController::CalculateScrollerPositionByPartyNumber(int partyNumber) const {
    const int count = static_cast<int>(GetActiveUserPartys().size());
    if (partyNumber - 1 >= count) return 1;
    if (!scroller) return 0;
    const float size = scroller->ScrollSize();
    // Number 0 is raised to the first page, and a list with nothing to scroll gives 0 instead of a
    // division by zero.
    return size > 0 ? scroller->ScrollPositionOf(std::max(partyNumber - 1, 0)) / size : 0;
}

void PartyEditorController::ScrollerReload() { ScrollerReload(selectedPartyNumber); }

void PartyEditorController::ScrollerReload(int partyNumber) {
    // Measured for the parties as they are now before the page's position is taken.
    if (scroller) scroller->ReloadData(0);
    ScrollerReload(CalculateScrollerPositionByPartyNumber(partyNumber));
}

// Rebuilds the pages at the given position and snaps one frame later. That snap ends in
// ScrollerSnapped, which is what updates the selection, so callers need not do it themselves.
void PartyEditorController::ScrollerReload(float normalizedPosition) {
    if (!scroller) return;
    scroller->ReloadData(normalizedPosition);
    engine::Ref<PartyEditorController> self(this);
    Delay(1, [self] {
        if (self) self->ScrollerSnap();
    });
}

void PartyEditorController::ScrollerSnap() {
    // Delayed snaps can arrive after the editor was hidden; they are dropped here.
    if (scroller && scroller->gameObject()->activeInHierarchy()) scroller->Snap();
}

void PartyEditorController::ScrollerDrag(const engine::PointerEventData& e) {
    if (!scroller) return;
    // A swipe to the left moves the watched point right of the middle, so the next page reaches it
    // before it is centred and a short swipe is enough to turn the page. With a distance of 0.3
    // the point would be 0.8, and 0.2 for a swipe to the right. A purely vertical move leaves it
    // alone.
    if (e.delta.x < 0)
        scroller->snapWatchOffset = 0.5f + snapWatchOffsetDistance;
    else if (e.delta.x > 0)
        scroller->snapWatchOffset = 0.5f - snapWatchOffsetDistance;
}

void PartyEditorController::ScrollerJumpTo(int partyNumber) {
    if (!scroller) return;
    // Pages are indexed from 0 and parties numbered from 1.
    scroller->JumpTo(partyNumber - 1);
    ScrollerSnap();
}

void PartyEditorController::ScrollerSnapped(engine::RecyclingScroller* list, int, int dataIndex,
                                            engine::RecyclingScrollerCell* cell) {
    // Back to the middle, undoing the shift from ScrollerDrag, so the next snap without a drag
    // picks the centred page.
    if (list) list->snapWatchOffset = 0.5f;
    auto* page = dynamic_cast<EditablePartyView*>(cell);
    // The scroller came to rest on a cell without a party. The snap is tried again two frames
    // later, and the selection stays as it was until then.
    if (!page || !page->Data()) {
        engine::Ref<PartyEditorController> self(this);
        Delay(2, [self] {
            if (self) self->ScrollerSnap();
        });
        return;
    }
    const int count = static_cast<int>(GetActiveUserPartys().size());
    // This refers into the page's own data, which SetData below can replace, so the number is
    // copied out first and the reference is not used after that call.
    const UserParty& shown = page->Data()->userParty;
    // The number alone is not enough: when party 2 of 3 is deleted and the next one takes its
    // number, the page still says 2 but the record id differs. The cache must be reread in that
    // case too.
    if (shown.number != selectedPartyNumber || !selectedParty || shown.record_id != selectedParty->record_id) {
        selectedPartyNumber = shown.number;
        UpdateSelectedPartyViewData();
        page->SetData(selectedParty, commandWindowController.Get());
        if (partyEditorView) partyEditorView->UpdateButtonActive(selectedPartyNumber);
        UpdateSelectedPartyText();
        // The guards follow the new selection in this frame, not at the pages' next update.
        if (list)
            for (engine::RecyclingScrollerCell* active : list->ActiveCells())
                if (auto* shownPage = dynamic_cast<EditablePartyView*>(active)) shownPage->UpdateGuard();
    }
    // Updated on each snap to a filled page, even with the same party selected, because the page
    // count may have changed.
    if (pageNation) pageNation->Set(dataIndex, count);
}

void PartyEditorController::RemoveFollower(PartyFollowerView* slot) {
    if (slot && slot->Data() && selectedParty) {
        // Iterates over copies, since the removal is called on the member itself and members is
        // rebuilt below.
        for (UserPartyFollower member : members) {
            if (member.record_id != slot->Data()->userPartyFollower.record_id) continue;
            try {
                member.RemoveFromParty();
                // Runs after the removal so that it works on the members that are left; if the
                // removal throws, it is skipped.
                selectedParty->NormalizeUserPartyFollowerPlace();
            } catch (const DatabaseException& e) {
                engine::Log::Error(std::string("the member was not removed: ") + e.what());
            }
            UpdateSelectedPartyViewData();
            RefreshScroller();
            // The loop must end here: UpdateSelectedPartyViewData has refilled members, so its
            // iterators are no longer valid.
            break;
        }
    }
    // Closes the window in every case, also when the slot was empty or the removal failed.
    if (commandWindowController) commandWindowController->HideCommandWindow();
}

void PartyEditorController::ShowPartyEditor() {
    // Activated before the reload is scheduled, because ScrollerSnap ignores an inactive scroller.
    if (viewRoot && !viewRoot->activeSelf()) viewRoot->SetActive(true);
    UpdateSelectedPartyText();
    engine::Ref<PartyEditorController> self(this);
    // The reload waits two frames and its snap one more; IsSettling stays true across both.
    Delay(2, [self] {
        if (self) self->ScrollerReload();
    });
}

void PartyEditorController::HidePartyEditor() {
    if (viewRoot && viewRoot->activeSelf()) viewRoot->SetActive(false);
}

void PartyEditorController::UpdateSelectedPartyViewData() {
    // Emptied before the read, so a failure leaves no members of the previous party behind. If the
    // party itself cannot be read, selectedParty keeps its old value. Listeners are told either
    // way.
    members.clear();
    try {
        selectedParty = UserParty::GetFromPartyNumber(selectedPartyNumber);
        if (selectedParty) members = selectedParty->GetValidUserPartyFollowers();
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the selected party was not read: ") + e.what());
    }
    onPartyViewDataUpdated.Invoke();
}

// Compares the follower's own record id, not the id of its membership row, and looks at the cached
// members without reading the database.
bool PartyEditorController::ContainsUserFollowerSelectedParty(int userFollowerRecordId) const {
    for (const UserPartyFollower& member : members)
        if (member.user_follower_record_id == userFollowerRecordId) return true;
    return false;
}

void PartyEditorController::AddFollowerToSelectedParty(const UserFollower& userFollower) {
    // Ten members are the limit: with nine the tenth is still added, with ten the notice appears
    // and nothing changes.
    if (members.size() > 9) {
        MessageBoxManager* manager = MessageBoxManager::Instance();
        if (auto* box = manager ? manager->Create<MessageBoxSimple>() : nullptr) {
            box->SetTitle("");
            box->SetMessage(LocalizedText::GetText(PartyMemberFullCapacityTextKey));
            manager->Show(box);
        }
        return;
    }
    if (selectedParty) {
        try {
            selectedParty->AddPartyFollower(userFollower.record_id);
        } catch (const DatabaseException& e) {
            engine::Log::Error(std::string("the follower was not added: ") + e.what());
        }
    }
    // Done after a failed add as well, so the view shows what the database holds.
    UpdateSelectedPartyViewData();
    RefreshScroller();
}

// Redraws the active pages where they are. Unlike ScrollerReload it starts no snap, so the cache
// must already be up to date when it is called.
void PartyEditorController::RefreshScroller() {
    if (scroller) scroller->RefreshActiveCellViews();
    UpdateSelectedPartyText();
}

void PartyEditorController::UpdateSelectedPartyText() {
    if (!selectedPartyText) return;
    // The name is read from the database: a rename on the page does not rebuild the selected model.
    std::string text;
    if (selectedParty) {
        std::optional<UserParty> stored = GetSelectedParty();
        // Falls back to the cached name when the fresh read gives nothing. The member count comes
        // from the cache, so a party named Alpha with three members reads "Alpha 3/10".
        const std::string& name = stored ? stored->name : selectedParty->name;
        text = UserParty::Unescape(name) + " " + std::to_string(members.size()) + "/10";
    }
    // Without a selected party the label is cleared.
    selectedPartyText->SetText(text);
}

// A notice without buttons: the player closes it with its cancel button, a tap beside it or the back key.
void PartyEditorController::ShowSimpleBox(const std::string& message) {
    auto* box = MessageBoxManager::CreateNotice<MessageBoxSimple>(message);
    if (!box) return;
    box->SetCancelable(true);
    MessageBoxManager::Instance()->Show(box);
}

void PartyEditorController::AddParty() {
    std::optional<UserParty> added;
    try {
        added = UserParty::AddEmptyParty();
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the party was not added: ") + e.what());
    }
    // Covers both a refused and a failed addition; the selection and the pages stay as they are.
    if (!added) return;
    // The previous party is no longer the last: its add-party button goes at once.
    if (partyEditorView) partyEditorView->UpdateButtonActive(selectedPartyNumber);
    // The new party is the last: the snap after the reload at the end selects its page.
    selectedPartyNumber = added->number;
    engine::Ref<PartyEditorController> self(this);
    // The cached selectedParty is still the old party here; ScrollerSnapped notices the different
    // record id and rereads it. The float literal matters: 1.0f is the end of the list, while an
    // integer 1 would select the overload for party number 1.
    Delay(1, [self] {
        if (self) self->ScrollerReload(1.0f);
    });
}

void PartyEditorController::ShowMessageBoxPartySlotList(const char* messageKey, const char* guardTextKey,
                                                        std::function<void(int, MessageBoxPartySlotList*)> callback) {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxPartySlotList>() : nullptr;
    if (!box) return;
    // Guards the selected party's own slot, so a party cannot be moved or copied onto itself. The
    // guard values are set before Show, which hands them to the cells.
    box->GuardPartyNumber = selectedParty ? selectedParty->number : selectedPartyNumber;
    box->SetMessage(LocalizedText::GetText(messageKey));
    box->GuardText = LocalizedText::GetText(guardTextKey);
    engine::Ref<MessageBoxPartySlotList> ref(box);
    // The box does not close itself on a choice: the callback receives it and has to dismiss it.
    box->OnPartySlotSelected += [callback = std::move(callback), ref](int number) {
        if (ref) callback(number, ref.Get());
    };
    manager->Show(box);
}

void PartyEditorController::MoveParty() {
    engine::Ref<PartyEditorController> self(this);
    ShowMessageBoxPartySlotList(MovePartyMessageKey, MoveThisSlotKey, [self](int number, MessageBoxPartySlotList* box) {
        if (self) {
            try {
                // With party 2 selected and slot 5 chosen, the two exchange numbers, and the
                // editor stays on page 2.
                UserParty::SwapPartyNumber(self->selectedPartyNumber, number);
            } catch (const DatabaseException& e) {
                engine::Log::Error(std::string("the parties were not swapped: ") + e.what());
            }
            // The number stays selected: it now names the party that stood on the chosen slot.
            self->UpdateSelectedPartyViewData();
            // Comes after the cache was reread, because the label takes its member count from
            // there.
            self->UpdateSelectedPartyText();
            self->ScrollerReload();
        }
        if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->Dismiss(box);
    });
}

void PartyEditorController::CopyParty() {
    engine::Ref<PartyEditorController> self(this);
    ShowMessageBoxPartySlotList(CopyPartyMessageKey, CopyThisSlotKey, [self](int number, MessageBoxPartySlotList* box) {
        if (self) {
            bool copied = false;
            try {
                copied = UserParty::CopyParty(self->selectedPartyNumber, number);
            } catch (const DatabaseException& e) {
                engine::Log::Error(std::string("the party was not copied: ") + e.what());
            }
            // When nothing was copied, the pages stay untouched and the box just closes.
            if (copied) {
                // The snap after the jump selects the target party.
                self->ScrollerReload(number);
                // Waits one frame, as the reload's own snap does, so the jump follows the reload
                // instead of running within it.
                self->Delay(1, [self, number] {
                    if (self) self->ScrollerJumpTo(number);
                });
            }
        }
        if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->Dismiss(box);
    });
}

void PartyEditorController::DeleteSelectedParty() {
    auto* box = MessageBoxManager::CreateNotice<MessageBoxMultipleButton>(LocalizedText::GetText(DeletePartyMessageKey));
    if (!box) return;
    engine::Ref<PartyEditorController> self(this);
    engine::Ref<MessageBoxMultipleButton> ref(box);
    // Shared by No, the back key and the end of Yes, so these close the box in the same way.
    auto dismiss = [ref] {
        MessageBoxManager* manager = MessageBoxManager::Instance();
        if (ref && manager) manager->Dismiss(ref.Get());
    };
    // The reload also runs after a failed deletion and then returns to the same party.
    // selectedPartyNumber is left alone, and ScrollerSnapped corrects it once the list has
    // settled.
    box->AddButton(MessageBoxButtonData(LocalizedText::GetText("Yes"), [self, dismiss] {
        if (self) {
            try {
                UserParty::DeleteParty(self->selectedPartyNumber);
            } catch (const DatabaseException& e) {
                engine::Log::Error(std::string("the party was not deleted: ") + e.what());
            }
            // The snap selects the party that takes over the number, or the new last one.
            self->ScrollerReload();
        }
        dismiss();
    }));
    box->AddButton(MessageBoxButtonData(LocalizedText::GetText("No"), dismiss));
    box->SetAndroidBackKeyAction(dismiss);
    box->SetCancelable(true);
    MessageBoxManager::Instance()->Show(box);
}

void PartyEditorController::AutoEdit() {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxAutoEdit>() : nullptr;
    if (!box) return;
    engine::Ref<PartyEditorController> self(this);
    engine::Ref<MessageBoxAutoEdit> ref(box);
    box->OnOkButtonClick += [self, ref] {
        if (!ref) return;
        // The choice is copied out before the box is dismissed, since the box may not outlive that
        // call.
        std::vector<AbilityTargetType> types = ref->GetSelectedAbilityTargetTypes();
        if (MessageBoxManager* boxes = MessageBoxManager::Instance()) boxes->Dismiss(ref.Get());
        if (!self) return;
        bool edited = false;
        try {
            edited = UserParty::AutoEdit(self->selectedPartyNumber, types);
        } catch (const DatabaseException& e) {
            engine::Log::Error(std::string("the party was not filled: ") + e.what());
        }
        // A failed write and an edit that changed nothing both end in the same notice, without a
        // refresh.
        if (!edited) {
            ShowSimpleBox(LocalizedText::GetText(AutoEditEmptyKey));
            return;
        }
        // The reread must come first, as the label drawn by RefreshScroller counts the cached
        // members.
        self->UpdateSelectedPartyViewData();
        self->RefreshScroller();
    };
    manager->Show(box);
}

}  // namespace game
