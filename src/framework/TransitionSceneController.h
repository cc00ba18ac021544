#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "framework/SceneController.h"

namespace game {

class AnimatorStateWatchBehaviour;

// The screen-change overlay: whenever the full-screen stack, stack 2, changes, it plays a covering
// animation, holds the change (through the stack's pause flag) until the screen is covered, lets it
// run behind the cover and uncovers the new screen. A required scene of the stack settings, loaded at
// start-up for the life of the process.
//
// A whole transition, in order: stack 2 begins an operation -> the overlay shows, pauses stack 2 and
// plays sound effect 52 -> the out-state is left -> stack 2 resumes and changes the screens -> stack 2
// ends -> the in-trigger is set -> the in-state is left -> the overlay hides. NowTransitioning is true
// from the start of the out-animation until the in-state is left; meanwhile the back key is swallowed.
//
// The rules, the animator's states, its trigger and their names are content of the overlay's scene;
// the out-animation starts when the root is shown (the animator's default state). When the animator
// cannot carry a whole transition with those names (no controller, a state or trigger it lacks, a
// state that is never left; see AnimationProblem), a change is not animated and not held: it goes on
// at once behind no cover, and the reason is logged as an error.
class TransitionSceneController : public SceneController {
    ENGINE_COMPONENT(TransitionSceneController)

    static constexpr const char* SceneName = "Transition";
    static constexpr int MainStackNumber = 2;
    static constexpr int TransitionSoundEffect = 52;

    enum class TransitionType { None = 0, Standard = 1 };

    // One rule for a pair of scenes, set in the scene. An empty last name stands for "no scene".
    class TransitionRule {
    public:
        std::string lastSceneName;
        std::string nextSceneName;
        TransitionSceneController::TransitionType transitionType = TransitionSceneController::TransitionType::Standard;

        const std::string& LastSceneName() const { return lastSceneName; }
        void SetLastSceneName(std::string value) { lastSceneName = std::move(value); }
        const std::string& NextSceneName() const { return nextSceneName; }
        void SetNextSceneName(std::string value) { nextSceneName = std::move(value); }
        TransitionSceneController::TransitionType GetTransitionType() const { return transitionType; }
        void SetTransitionType(TransitionSceneController::TransitionType value) { transitionType = value; }
    };

    // Set in the scene.
    engine::Ref<engine::GameObject> root;
    std::vector<TransitionRule> rules;
    engine::Ref<engine::Animator> animator;
    std::string startInTransitionTriggerName;
    std::string outTransitionStateName;
    std::string inTransitionStateName;

    bool NowTransitioning() const { return nowTransitioning; }
    void SetNowTransitioning(bool value) { nowTransitioning = value; }

    bool SceneDidLoadEnabled() const override { return true; }
    // Hides the root and follows the stacker's changes for the rest of the process.
    engine::Task<> SceneDidLoad() override;
    bool InputAndroidBackKey() override { return nowTransitioning; }

    void OnBeginStackChanging(int stack, const std::optional<std::string>& lastSceneName,
                              const std::optional<std::string>& nextSceneName);
    void OnEndStackChanging(int stack);

    // The type of the first rule whose last name matches (both empty, or equal) and whose next name
    // equals the next scene's name exactly (a missing next name matches no rule); Standard when none.
    TransitionType GetTransitionType(const std::optional<std::string>& lastSceneName,
                                     const std::optional<std::string>& nextSceneName) const;

    // Why an animator controller cannot carry a whole transition with these state and trigger names;
    // empty when it can. It can when the out-state is its default state, both states exist, carry an
    // AnimatorStateWatchBehaviour and are left by an exit time without a trigger, the trigger is one of
    // its parameters and some transition taken with the trigger leads into the in-state.
    static std::string AnimationProblem(const engine::AnimatorController* controller, std::string_view outStateName,
                                        std::string_view inStateName, std::string_view triggerName);
    // The same for this overlay's animator and names.
    std::string AnimationProblem() const;

    // Covers the screen and holds stack 2 until the out-state is left; when the animation cannot run,
    // logs why and leaves the change alone.
    void StartOutTransition(TransitionType transitionType);
    void FinishOutTransition();
    void StartInTransition();
    void FinishInTransition();

private:
    void OnStateExit(const engine::AnimatorStateInfo& stateInfo);
    // Subscribes the state-exit handler to every state-watch behaviour of the animator that does not
    // have it yet.
    void WatchAnimatorStates();

    bool nowTransitioning = false;
    // The last reason logged for leaving a change unanimated, so that it is logged once.
    std::string loggedProblem_;
    // The behaviours given the handler, with the controller whose behaviours they are.
    std::shared_ptr<const engine::AnimatorController> watchedController_;
    std::vector<AnimatorStateWatchBehaviour*> watchedBehaviours_;
};

}  // namespace game
