#include "screens/roster/PartyEditorController.h"

#include "data/DatabaseException.h"
#include "data/Prefs.h"
#include "engine/Log.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxSimple.h"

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
    UpdateSelectedPartyViewData();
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
    if (!selectedPartyText) return;
    std::string text;
    if (selectedParty) text = UserParty::Unescape(selectedParty->name) + " " + std::to_string(members.size()) + "/10";
    selectedPartyText->SetText(text);
}

}  // namespace game
