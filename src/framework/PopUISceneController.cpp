/*
 * Connects the pop-up manager's events to a click-catching button and routes taps and the back key
 * to the manager's Dismiss.
 */
#include "framework/PopUISceneController.h"

#include "engine/GameObject.h"

namespace game {

engine::Task<> PopUISceneController::SceneDidLoad() {
    PopUIManager* popUIManager = manager.Get();
    engine::Button* catcher = clickCheck.Get();
    if (popUIManager) {
        popUIManager->Initialize();
        // The handlers hold Refs and look the object up on each call, so one that has been
        // destroyed meanwhile is skipped.
        engine::Ref<engine::Button> catcherRef(catcher);
        popUIManager->OnShow += [catcherRef] {
            if (engine::Button* b = catcherRef.Get()) b->gameObject()->SetActive(true);
        };
        popUIManager->OnDismiss += [catcherRef] {
            if (engine::Button* b = catcherRef.Get()) b->gameObject()->SetActive(false);
        };
        if (catcher) {
            engine::Ref<PopUIManager> managerRef(popUIManager);
            catcher->onClick += [managerRef] {
                if (PopUIManager* m = managerRef.Get()) m->Dismiss();
            };
        }
    }
    // No pop-up is shown yet, so the catcher must not take taps; this also applies without a
    // manager.
    if (catcher) catcher->gameObject()->SetActive(false);
    co_return;
}

bool PopUISceneController::InputAndroidBackKey() {
    PopUIManager* popUIManager = manager.Get();
    if (!popUIManager || !popUIManager->CanDismiss()) return false;
    popUIManager->Dismiss();
    return true;
}

}  // namespace game
