/*
 * Finds the scene's UI settings on first use and keeps a reference to them.
 */
#include "framework/SceneController.h"

#include "engine/GameObject.h"
#include "framework/SceneUISettings.h"

namespace game {

SceneUISettings* SceneController::UISettings() {
    // A lookup that finds nothing is not remembered: the caller gets null, and the next call
    // searches again.
    if (!uiSettings_) uiSettings_ = GetComponent<SceneUISettings>();
    return uiSettings_.Get();
}

}  // namespace game
