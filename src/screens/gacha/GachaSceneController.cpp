#include "screens/gacha/GachaSceneController.h"

#include "net/Endpoints.h"
#include "net/ScreenEntryCheck.h"
#include "ui/URLSchemeController.h"

namespace game {

void GachaSceneController::CheckTransitionable(std::function<void()> action) {
    ScreenEntryCheck::Run<GachaMaintenanceAPI>(std::move(action));
}

void GachaSceneController::Install() {
    URLSchemeServices::Installed().GachaCheckTransitionable = &GachaSceneController::CheckTransitionable;
}

}  // namespace game
