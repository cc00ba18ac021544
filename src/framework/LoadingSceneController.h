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
class LoadingSceneController : public SceneController {
    ENGINE_COMPONENT(LoadingSceneController)

    static constexpr const char* SceneName = "Loading";
    // The place of the overlay's error handler in the API client's chain: the first.
    static constexpr int ErrorHandlerPriority = 0;

    // The indicator's root object, set in the scene.
    engine::Ref<engine::GameObject> root;

    bool AutoShowDuringAPILoad() const { return autoShowDuringAPILoad; }
    void SetAutoShowDuringAPILoad(bool value) { autoShowDuringAPILoad = value; }

    void Show();
    void Hide();

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneWillAppearEnabled() const override { return true; }
    // Hides the indicator.
    engine::Task<> SceneDidLoad() override;
    // Follows the API client's queue (subscribed once for each installed source).
    engine::Task<> SceneWillAppear() override;
    // The back key is swallowed while the indicator is shown.
    bool InputAndroidBackKey() override;

private:
    static void SubscribeToAPI(LoadingSceneController* controller);

    bool autoShowDuringAPILoad = true;
};

}  // namespace game
