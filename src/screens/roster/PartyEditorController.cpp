#include "screens/roster/PartyEditorController.h"

#include <algorithm>

#include "data/DatabaseException.h"
#include "data/Prefs.h"
#include "engine/Log.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxSimple.h"
#include "screens/roster/CommandWindowController.h"
#include "screens/roster/MessageBoxAutoEdit.h"
#include "screens/roster/MessageBoxPartySlotList.h"

namespace game {

void PartyEditorController::Initialize() {
    try {
        selectedPartyNumber = Prefs::GetInt(SelectedPartyNumberKey, 0);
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
    if (partyPage && !partyPage->Initialized()) {
        engine::Ref<PartyEditorController> self(this);
        partyPage->Initialize([self](EditablePartyView* page) {
            return self && page && page->Data() && page->Data()->userParty.number == self->selectedPartyNumber;
        });
    }
    if (partyEditorView) {
        partyEditorView->Initialize();
        engine::Ref<PartyEditorController> self(this);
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
    if (commandWindowController && commandWindowController->partyFollowerCommandWindow) {
        engine::Ref<PartyEditorController> self(this);
        commandWindowController->partyFollowerCommandWindow->ExtensionButtonClicked = [self](PartyFollowerView* slot) {
            if (self) self->RemoveFollower(slot);
        };
    }
    UpdateSelectedPartyViewData();
}

void PartyEditorController::RemoveFollower(PartyFollowerView* slot) {
    if (slot && slot->Data() && selectedParty) {
        for (UserPartyFollower member : members) {
            if (member.record_id != slot->Data()->userPartyFollower.record_id) continue;
            try {
                member.RemoveFromParty();
                selectedParty->NormalizeUserPartyFollowerPlace();
            } catch (const DatabaseException& e) {
                engine::Log::Error(std::string("the member was not removed: ") + e.what());
            }
            UpdateSelectedPartyViewData();
            RefreshScroller();
            break;
        }
    }
    if (commandWindowController) commandWindowController->HideCommandWindow();
}

void PartyEditorController::ShowPartyEditor() {
    if (viewRoot && !viewRoot->activeSelf()) viewRoot->SetActive(true);
    RefreshScroller();
}

void PartyEditorController::HidePartyEditor() {
    if (viewRoot && viewRoot->activeSelf()) viewRoot->SetActive(false);
}

void PartyEditorController::UpdateSelectedPartyViewData() {
    members.clear();
    try {
        selectedParty = UserParty::GetFromPartyNumber(selectedPartyNumber);
        if (selectedParty) members = selectedParty->GetValidUserPartyFollowers();
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the selected party was not read: ") + e.what());
    }
    onPartyViewDataUpdated.Invoke();
}

bool PartyEditorController::ContainsUserFollowerSelectedParty(int userFollowerRecordId) const {
    for (const UserPartyFollower& member : members)
        if (member.user_follower_record_id == userFollowerRecordId) return true;
    return false;
}

void PartyEditorController::AddFollowerToSelectedParty(const UserFollower& userFollower) {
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
    UpdateSelectedPartyViewData();
    RefreshScroller();
}

void PartyEditorController::RefreshScroller() {
    if (partyPage) partyPage->SetData(selectedParty, commandWindowController.Get());
    if (!selectedPartyText) return;
    std::string text;
    if (selectedParty) text = UserParty::Unescape(selectedParty->name) + " " + std::to_string(members.size()) + "/10";
    selectedPartyText->SetText(text);
}

void PartyEditorController::SelectParty(int partyNumber) {
    try {
        std::vector<UserParty> active = UserParty::GetActiveUserPartys();
        if (!active.empty() && !UserParty::GetFromPartyNumber(partyNumber)) {
            int highest = 0;
            for (const UserParty& party : active) highest = std::max(highest, party.number);
            partyNumber = std::min(partyNumber, highest);
        }
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the parties were not read: ") + e.what());
    }
    selectedPartyNumber = partyNumber;
    UpdateSelectedPartyViewData();
    if (partyEditorView) partyEditorView->UpdateButtonActive(selectedPartyNumber);
    RefreshScroller();
}

void PartyEditorController::ShowSimpleBox(const std::string& message) {
    if (auto* box = MessageBoxManager::CreateNotice<MessageBoxSimple>(message)) MessageBoxManager::Instance()->Show(box);
}

void PartyEditorController::AddParty() {
    std::optional<UserParty> added;
    try {
        added = UserParty::AddEmptyParty();
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("the party was not added: ") + e.what());
    }
    if (!added) return;
    // The previous party is no longer the last: its add-party button goes at once.
    if (partyEditorView) partyEditorView->UpdateButtonActive(selectedPartyNumber);
    SelectParty(added->number);
}

void PartyEditorController::ShowMessageBoxPartySlotList(const char* messageKey, const char* guardTextKey,
                                                        std::function<void(int, MessageBoxPartySlotList*)> callback) {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxPartySlotList>() : nullptr;
    if (!box) return;
    box->GuardPartyNumber = selectedParty ? selectedParty->number : selectedPartyNumber;
    box->SetMessage(LocalizedText::GetText(messageKey));
    box->GuardText = LocalizedText::GetText(guardTextKey);
    engine::Ref<MessageBoxPartySlotList> ref(box);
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
                UserParty::SwapPartyNumber(self->selectedPartyNumber, number);
            } catch (const DatabaseException& e) {
                engine::Log::Error(std::string("the parties were not swapped: ") + e.what());
            }
            // The number stays selected: it now names the party that stood on the chosen slot.
            self->SelectParty(self->selectedPartyNumber);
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
            if (copied) self->SelectParty(number);
        }
        if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->Dismiss(box);
    });
}

void PartyEditorController::DeleteSelectedParty() {
    auto* box = MessageBoxManager::CreateNotice<MessageBoxMultipleButton>(LocalizedText::GetText(DeletePartyMessageKey));
    if (!box) return;
    engine::Ref<PartyEditorController> self(this);
    engine::Ref<MessageBoxMultipleButton> ref(box);
    auto dismiss = [ref] {
        MessageBoxManager* manager = MessageBoxManager::Instance();
        if (ref && manager) manager->Dismiss(ref.Get());
    };
    box->AddButton(MessageBoxButtonData(LocalizedText::GetText("Yes"), [self, dismiss] {
        if (self) {
            try {
                UserParty::DeleteParty(self->selectedPartyNumber);
            } catch (const DatabaseException& e) {
                engine::Log::Error(std::string("the party was not deleted: ") + e.what());
            }
            // The party that takes over the number, or the new last one, is selected.
            self->SelectParty(self->selectedPartyNumber);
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
        std::vector<AbilityTargetType> types = ref->GetSelectedAbilityTargetTypes();
        if (MessageBoxManager* boxes = MessageBoxManager::Instance()) boxes->Dismiss(ref.Get());
        if (!self) return;
        bool edited = false;
        try {
            edited = UserParty::AutoEdit(self->selectedPartyNumber, types);
        } catch (const DatabaseException& e) {
            engine::Log::Error(std::string("the party was not filled: ") + e.what());
        }
        if (!edited) {
            ShowSimpleBox(LocalizedText::GetText(AutoEditEmptyKey));
            return;
        }
        self->UpdateSelectedPartyViewData();
        self->RefreshScroller();
    };
    manager->Show(box);
}

}  // namespace game
