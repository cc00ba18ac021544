#pragma once
#include <vector>

#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"
#include "screens/roster/FollowerCommandWindow.h"
#include "screens/roster/PartyFollowerCommandWindow.h"

namespace game {

// Owns the command windows of the management screen (follower, facility and party member) and shows
// at most one at a time.
class CommandWindowController : public ComponentBase {
    ENGINE_COMPONENT(CommandWindowController)

    engine::Ref<FollowerCommandWindow> followerCommandWindow;
    engine::Ref<FacilityCommandWindow> facilityCommandWindow;
    engine::Ref<PartyFollowerCommandWindow> partyFollowerCommandWindow;
    // Buttons whose clicks hide every window.
    std::vector<engine::Ref<engine::Button>> hideCommandWindowButtons;

    void Initialize();
    void HideCommandWindow();
    void ShowFollowerCommandWindow(RowFollowerCellView* cell);
    void ShowFacilityCommandWindow(RowFacilityCellView* cell);
    void ShowPartyFollowerCommandWindow(PartyFollowerView* slot);
};

}  // namespace game
