#pragma once
#include <vector>

#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"
#include "screens/roster/FollowerCommandWindow.h"

namespace game {

// Owns the command windows of the management screen and shows at most one at a time. The party
// slots' window joins them with the party pages.
class CommandWindowController : public ComponentBase {
    ENGINE_COMPONENT(CommandWindowController)

    engine::Ref<FollowerCommandWindow> followerCommandWindow;
    engine::Ref<FacilityCommandWindow> facilityCommandWindow;
    // Buttons whose clicks hide every window.
    std::vector<engine::Ref<engine::Button>> hideCommandWindowButtons;

    void Initialize();
    void HideCommandWindow();
    void ShowFollowerCommandWindow(RowFollowerCellView* cell);
    void ShowFacilityCommandWindow(RowFacilityCellView* cell);
};

}  // namespace game
