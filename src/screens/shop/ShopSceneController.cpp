#include "screens/shop/ShopSceneController.h"

#include "net/Endpoints.h"
#include "net/ScreenEntryCheck.h"
#include "ui/URLSchemeController.h"

namespace game {

void ShopSceneController::CheckTransitionable(std::function<void()> action) {
    ScreenEntryCheck::Run<ShopMaintenanceAPI>(std::move(action));
}

void ShopSceneController::Install() {
    URLSchemeServices::Installed().ShopCheckTransitionable = &ShopSceneController::CheckTransitionable;
}

}  // namespace game
