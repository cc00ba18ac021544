#pragma once
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "engine/Tween.h"
#include "ui/MainSceneController.h"

namespace game {

// The full screen "Logo", the first screen of every run and of every restart of the flow: the maker's
// logo, then the caution screen, each with its animation "open" and its animation "close", then the
// title in its place.
//
// In order:
//   1. load: the first row of the user table tells whether the account is locked; both screens are
//      hidden. A locked account gets the notice "このアカウントはロックされています。" (no title, no
//      button, not cancelable) and nothing else: the run stays there. Otherwise the taps are wired and
//      the four animations are found by name on the two screens (a later one of a name wins).
//   2. did appear: every sound stopped, the logo shown with its "open", whose end starts its "close",
//      whose end brings up the caution with its "open", whose end starts its "close", whose end goes to
//      the title (PopAndPush "Title").
//   3. a tap on the logo cancels its animations and brings up the caution at once; a tap on the
//      caution cancels its animations and goes to the title.
//
// What it guards against:
//   - The change to the title runs once per appearance, even when a tap and the end of the caution's
//     "close" come in the same frame; every running animation is cancelled before it.
//   - Each animation's end is wired once: bringing up the caution again (a tap after the logo's end
//     was already wired) does not run the next step twice.
//   - A logo without its "open" stays until it is tapped; a caution without its animations stays
//     until it is tapped.
//   - A user table that cannot be read counts as no account (the lock test passes), with the reason
//     in the log.
class LogoSceneController : public MainSceneController {
    ENGINE_COMPONENT(LogoSceneController)

    static constexpr const char* SceneName = "Logo";
    static constexpr const char* TitleSceneName = "Title";
    static constexpr const char* OPEN_TWEEN = "open";
    static constexpr const char* CLOSE_TWEEN = "close";
    static constexpr const char* LockedMessage = "このアカウントはロックされています。";

    // Set in the scene.
    engine::Ref<engine::GameObject> logoObject;
    engine::Ref<engine::Button> logo;
    engine::Ref<engine::GameObject> cautionObject;
    engine::Ref<engine::Button> caution;

    engine::Ref<engine::NamedTweenAnimation> logoOpenTween;
    engine::Ref<engine::NamedTweenAnimation> logoCloseTween;
    engine::Ref<engine::NamedTweenAnimation> cautionOpenTween;
    engine::Ref<engine::NamedTweenAnimation> cautionCloseTween;

    bool IsLocked() const { return isLocked; }
    bool IsGoingToTitle() const { return isGoingToTitle; }

    bool CanUpdateUserData() const override { return false; }
    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneDidAppearEnabled() const override { return true; }
    bool SceneWillDisappearEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneDidAppear() override;
    engine::Task<> SceneWillDisappear() override;

    // The four animations by name, from the components of the two screens.
    void GetTween();
    void PlayLogoTween();
    void PlayCautionTween();
    void OnLogo();
    void OnCaution();
    void GotoTitle();

private:
    // Replaces the one handler of an animation's end.
    static void SetCompletion(engine::NamedTweenAnimation* tween, int& handlerId, std::function<void()> onComplete);

    bool isLocked = false;
    bool isGoingToTitle = false;
    int logoOpenHandler = 0;
    int logoCloseHandler = 0;
    int cautionOpenHandler = 0;
    int cautionCloseHandler = 0;
};

}  // namespace game
