/*
 * Keeps the three command windows exclusive: each Show method hands its own window the target and
 * the other two null, and HideCommandWindow hands null to all three. The windows are told on every
 * call, so no record of the open one is kept here. A window reference that is not set is skipped.
 */
#include "screens/roster/CommandWindowController.h"

namespace game {

void CommandWindowController::Initialize() {
    if (followerCommandWindow) followerCommandWindow->Initialize();
    if (facilityCommandWindow) facilityCommandWindow->Initialize();
    if (partyFollowerCommandWindow) partyFollowerCommandWindow->Initialize();
    // Comes after the windows' own Initialize, so that the screen starts with none of them open.
    HideCommandWindow();
    engine::Ref<CommandWindowController> self(this);
    for (auto& button : hideCommandWindowButtons)
        if (button)
            button->onClick += [self] {
                if (self) self->HideCommandWindow();
            };
}

void CommandWindowController::HideCommandWindow() {
    if (followerCommandWindow) followerCommandWindow->SetData(nullptr);
    if (facilityCommandWindow) facilityCommandWindow->SetData(nullptr);
    if (partyFollowerCommandWindow) partyFollowerCommandWindow->SetData(nullptr);
}

void CommandWindowController::ShowFollowerCommandWindow(RowFollowerCellView* cell) {
    // A null cell makes this the same three calls as HideCommandWindow; the two methods below
    // behave alike.
    if (followerCommandWindow) followerCommandWindow->SetData(cell);
    if (facilityCommandWindow) facilityCommandWindow->SetData(nullptr);
    if (partyFollowerCommandWindow) partyFollowerCommandWindow->SetData(nullptr);
}

void CommandWindowController::ShowFacilityCommandWindow(RowFacilityCellView* cell) {
    if (followerCommandWindow) followerCommandWindow->SetData(nullptr);
    if (facilityCommandWindow) facilityCommandWindow->SetData(cell);
    if (partyFollowerCommandWindow) partyFollowerCommandWindow->SetData(nullptr);
}

void CommandWindowController::ShowPartyFollowerCommandWindow(PartyFollowerView* slot) {
    if (followerCommandWindow) followerCommandWindow->SetData(nullptr);
    if (facilityCommandWindow) facilityCommandWindow->SetData(nullptr);
    if (partyFollowerCommandWindow) partyFollowerCommandWindow->SetData(slot);
}

}  // namespace game
