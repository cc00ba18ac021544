#pragma once
#include <optional>
#include <vector>

#include "data/UserTables.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace game {

// The party editor of the management screen, as far as the grid needs it: the selected party (read
// from "SelectedPartyNumber" when the screen loads, replaced by the first active party, and stored at
// once, when it names no active party), its members, showing and hiding the editor's view, and adding
// a follower from the grid to the selected party. The party pages, drag-and-drop and the party menu
// are built on it.
class PartyEditorController : public ComponentBase {
    ENGINE_COMPONENT(PartyEditorController)

    static constexpr const char* SelectedPartyNumberKey = "SelectedPartyNumber";
    static constexpr const char* PartyMemberFullCapacityTextKey = "PartyMemberFullCapacity";

    engine::Ref<engine::GameObject> viewRoot;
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

private:
    int selectedPartyNumber = 0;
    std::optional<UserParty> selectedParty;
    std::vector<UserPartyFollower> members;
};

}  // namespace game
