#pragma once
#include "engine/Task.h"
#include "framework/SceneController.h"

namespace game {

// The analytics overlay ("Analytics", a required scene of the stack settings): it draws nothing and
// takes no back key. When it appears it starts the offer-wall and the attribution services; on the
// first frame in which the offer wall reports a connection it prepares the placements, once per
// process, and on every frame in which the connection comes up it registers the player's user code
// (OfferWallConnector::Register does that once per installation).
class AnalyticsSceneController : public SceneController {
    ENGINE_COMPONENT(AnalyticsSceneController)

    bool hasPrepared = false;

    bool SceneDidAppearEnabled() const override { return true; }
    engine::Task<> SceneDidAppear() override;
    void SceneUpdate(float deltaTime) override;

private:
    bool wasConnected = false;
};

}  // namespace game
