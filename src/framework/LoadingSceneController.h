#pragma once
#include <memory>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "framework/APICallSource.h"
#include "framework/SceneController.h"

namespace game {

// What the loading overlay asks of the API client above it: the request queue it follows, filled by
// APIScreenHooks::Install(). Left empty, the overlay shows only on demand.
struct LoadingSceneServices {
    std::shared_ptr<game::APICallSource> APICallSource;

    // The services in force.
    static LoadingSceneServices& Installed() {
        static LoadingSceneServices services;
        return services;
    }
};

// The loading overlay: a busy indicator shown while API requests run and on demand. A required scene
// of the stack settings, loaded at start-up for the life of the process; others reach it with
// SceneStacker::FindSceneController<LoadingSceneController>().
//
// While AutoShowDuringAPILoad is on, it shows when the request queue starts, hides when the queue has
// drained, and hides at a failed request before any later error handler can show a box (its handler is
// the first of the chain, priority 0, and handles nothing). Show and Hide work at any time.
//
// The overlay lies above the API's error and maintenance boxes: while a failed request waits for the
// player's decision it yields, whoever showed it, so the box can be answered. A screen's own Show
// stays requested meanwhile; once the decision is made the indicator is back until the screen hides it.
class LoadingSceneController : public SceneController {
    ENGINE_COMPONENT(LoadingSceneController)

    static constexpr const char* SceneName = "Loading";
    // The place of the overlay's error handler in the API client's chain: the first.
    static constexpr int ErrorHandlerPriority = 0;

    // The indicator's root object, set in the scene.
    engine::Ref<engine::GameObject> root;

    bool AutoShowDuringAPILoad() const { return autoShowDuringAPILoad; }
    void SetAutoShowDuringAPILoad(bool value) { autoShowDuringAPILoad = value; }

    // Requests the indicator (shown at once unless the API waits for a decision) or withdraws it.
    void Show();
    void Hide();
    // Whether a Show stands that no Hide has withdrawn.
    bool IsRequested() const { return requested; }

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneWillAppearEnabled() const override { return true; }
    // Hides the indicator.
    engine::Task<> SceneDidLoad() override;
    // Follows the API client's queue (subscribed once for each installed source).
    engine::Task<> SceneWillAppear() override;
    // The back key is swallowed while the indicator is shown.
    bool InputAndroidBackKey() override;

protected:
    // After the frame's tasks (the API's sending among them): the indicator yields while the API waits
    // for a decision and comes back when it no longer does.
    void LateUpdate() override;

private:
    static void SubscribeToAPI(LoadingSceneController* controller);
    // The root shown exactly while requested and the API waits for no decision.
    void Apply();

    bool autoShowDuringAPILoad = true;
    bool requested = false;
};

}  // namespace game
