/*
 * Drives a back button whose visibility follows the number of scenes on the main stack.
 * SceneDidLoad subscribes to the stacker's end-of-change event and to the button's clicks, and
 * keeps the handler ids with which SceneWillUnload removes them. A click and the device's back key
 * both pop the main stack, and both must pass Clickable first.
 */
#include "framework/FloatingSceneController.h"

#include "engine/GameObject.h"
#include "framework/SceneStacker.h"

namespace game {

engine::Task<> FloatingSceneController::SceneDidLoad() {
    // The event reports only later changes, so the present count is applied once here.
    SetBackButtonVisibleFromMainStackCount();
    if (SceneStacker* stacker = SceneStacker::Instance()) {
        // The handler captures a Ref and checks it on each call, so it does not act through a bare
        // pointer to a controller that is gone.
        engine::Ref<FloatingSceneController> self(this);
        endHandler_ = stacker->OnEndStackChanging.Add([self](int stackNumber) {
            if (FloatingSceneController* s = self.Get()) s->OnEndStackChanging(stackNumber);
        });
    }
    if (engine::Button* b = button.Get()) {
        engine::Ref<FloatingSceneController> self(this);
        clickHandler_ = b->onClick.Add([self] {
            if (FloatingSceneController* s = self.Get()) s->OnClickButton();
        });
    }
    co_return;
}

engine::Task<> FloatingSceneController::SceneWillUnload() {
    // An id of 0 stands for no subscription; resetting it afterwards makes a second unload remove
    // nothing.
    if (endHandler_ != 0)
        if (SceneStacker* stacker = SceneStacker::Instance()) stacker->OnEndStackChanging.Remove(endHandler_);
    endHandler_ = 0;
    if (clickHandler_ != 0)
        if (engine::Button* b = button.Get()) b->onClick.Remove(clickHandler_);
    clickHandler_ = 0;
    co_return;
}

// A true result also means that the stacker exists, which is why the callers use Instance()
// without testing it again.
bool FloatingSceneController::Clickable() const {
    SceneStacker* stacker = SceneStacker::Instance();
    return stacker && !stacker->IsAnyStackInProcessOfStacking();
}

bool FloatingSceneController::InputAndroidBackKey() {
    // The key can arrive while the button is hidden, which a click cannot, so visibility is tested
    // here as well. This keeps the key from popping the last screen.
    if (!Clickable() || !GetBackButtonVisible()) return false;
    SceneStacker::Instance()->Pop(MainStackNumber);
    return true;
}

bool FloatingSceneController::GetBackButtonVisible() const {
    engine::Button* b = button.Get();
    return b && b->gameObject()->activeSelf();
}

void FloatingSceneController::SetBackButtonVisible(bool visible) {
    if (engine::Button* b = button.Get()) b->gameObject()->SetActive(visible);
}

void FloatingSceneController::SetBackButtonVisibleFromMainStackCount() {
    SceneStacker* stacker = SceneStacker::Instance();
    // With one scene there is nothing to go back to: a count of 1 hides the button, 2 shows it,
    // and no stacker hides it.
    SetBackButtonVisible(stacker && stacker->GetSceneCount(MainStackNumber) > 1);
}

void FloatingSceneController::OnEndStackChanging(int stackNumber) {
    if (stackNumber == MainStackNumber) SetBackButtonVisibleFromMainStackCount();
}

void FloatingSceneController::OnClickButton() {
    if (Clickable()) SceneStacker::Instance()->Pop(MainStackNumber);
}

}  // namespace game
