/*
 * Opens the owned-items box on entry: the box is created, initialised and handed to
 * ShowReturningToIdle. If no box can be made, Enter returns early.
 */
#include "screens/header/PossessionItemListHeaderState.h"

#include "screens/header/HeaderStateHelpers.h"
#include "screens/home/MessageBoxPossessionItems.h"
#include "ui/MessageBoxManager.h"

namespace game {

namespace {

using namespace HeaderStateHelpers;

}  // namespace

void PossessionItemListHeaderState::Enter() {
    auto* box = CreateBox<MessageBoxPossessionItems>();
    if (!box) return;
    box->Init();
    ShowReturningToIdle(controller, box);
}

}  // namespace game
