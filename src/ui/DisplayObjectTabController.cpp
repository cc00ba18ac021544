/*
 * Selects the first tab after the base set-up; an empty list selects nothing.
 */
#include "ui/DisplayObjectTabController.h"

namespace game {

void DisplayObjectTabController::Initialize() {
    UITabController::Initialize();
    if (!tabList.empty() && tabList.front()) tabList.front()->SetSelected(true);
}

}  // namespace game
