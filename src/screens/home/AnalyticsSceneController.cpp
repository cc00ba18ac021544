/*
 * Watches the offer wall's connection from frame to frame, after SceneDidAppear has started both
 * services ahead of the base class's own step.
 */
#include "screens/home/AnalyticsSceneController.h"

#include "screens/home/AttributionConnector.h"
#include "screens/home/OfferWallConnector.h"

namespace game {

engine::Task<> AnalyticsSceneController::SceneDidAppear() {
    OfferWallConnector::Initialize();
    AttributionConnector::Initialize();
    co_await SceneController::SceneDidAppear();
}

void AnalyticsSceneController::SceneUpdate(float deltaTime) {
    SceneController::SceneUpdate(deltaTime);
    const bool connected = OfferWallConnector::IsConnected();
    if (connected && !hasPrepared) {
        OfferWallConnector::PreparePlacements();
        hasPrepared = true;
    }
    // Frames reading down, up, up, down, up register on the second and the fifth, not on the
    // third.
    if (connected && !wasConnected) OfferWallConnector::Register();
    wasConnected = connected;
}

}  // namespace game
