#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/UserTables.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"
#include "screens/roster/EditablePartyView.h"
#include "screens/roster/PartyEditorView.h"

namespace game {

class CommandWindowController;
class MessageBoxPartySlotList;

// The party editor of the management screen: the selected party (read from "SelectedPartyNumber"
// when the screen loads, replaced by the first active party, and stored at once, when it names no
// active party), its members, showing and hiding the editor's view, adding a follower from the grid
// to the selected party, and the party commands of its buttons and menu: add a party, move or copy
// the selected party onto a slot chosen in the slot-list box, delete it, and fill it automatically
// by the target types chosen in the auto-edit box. Every change is a local write through the party
// rules of the user tables.
class PartyEditorController : public ComponentBase {
    ENGINE_COMPONENT(PartyEditorController)

    static constexpr const char* SelectedPartyNumberKey = "SelectedPartyNumber";
    static constexpr const char* PartyMemberFullCapacityTextKey = "PartyMemberFullCapacity";

    static constexpr const char* MovePartyMessageKey = "MovePartyMessage";
    static constexpr const char* MoveThisSlotKey = "MoveThisSlot";
    static constexpr const char* CopyPartyMessageKey = "CopyPartyMessage";
    static constexpr const char* CopyThisSlotKey = "CopyThisSlot";
    static constexpr const char* DeletePartyMessageKey = "DeletePartyMessage";
    static constexpr const char* AutoEditEmptyKey = "AutoEditEmpty";

    engine::Ref<engine::GameObject> viewRoot;
    engine::Ref<PartyEditorView> partyEditorView;
    // The page of the selected party.
    engine::Ref<EditablePartyView> partyPage;
    engine::Ref<CommandWindowController> commandWindowController;
    // The selected party's name and its number of members.
    engine::Ref<engine::Text> selectedPartyText;
    // Raised whenever the selected party's members were read again.
    engine::Event<> onPartyViewDataUpdated;

    int SelectedPartyNumber() const { return selectedPartyNumber; }
    const std::optional<UserParty>& SelectedParty() const { return selectedParty; }
    const std::vector<UserPartyFollower>& SelectedPartyMembers() const { return members; }
    bool IsVisible() const { return viewRoot && viewRoot->activeSelf(); }

    void Initialize();
    void ShowPartyEditor();
    void HidePartyEditor();
    bool ContainsUserFollowerSelectedParty(int userFollowerRecordId) const;
    // A full party gets the "PartyMemberFullCapacity" box instead; a follower already in it is refused.
    void AddFollowerToSelectedParty(const UserFollower& userFollower);
    // Redraws the editor's view from the database.
    void RefreshScroller();
    void UpdateSelectedPartyViewData();

    void AddParty();
    void MoveParty();
    void CopyParty();
    void DeleteSelectedParty();
    void AutoEdit();
    // Takes the member of the slot out of the selected party and closes the places behind it.
    void RemoveFollower(PartyFollowerView* slot);

private:
    void ShowMessageBoxPartySlotList(const char* messageKey, const char* guardTextKey,
                                     std::function<void(int, MessageBoxPartySlotList*)> callback);
    // Makes the party of that number (the last active one when the number lies beyond) the selected
    // party and redraws the editor.
    void SelectParty(int partyNumber);
    static void ShowSimpleBox(const std::string& message);

    int selectedPartyNumber = 0;
    std::optional<UserParty> selectedParty;
    std::vector<UserPartyFollower> members;
};

}  // namespace game
