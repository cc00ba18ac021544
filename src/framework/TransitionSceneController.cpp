/*
 * Covers a change of the main stack with an out and an in animation. When the stacker announces a
 * change, the stack is paused and the cover shown; the exit of the out-state resumes the stack,
 * the end of the change triggers the in-state, and the exit of that state hides the cover. One
 * flag, set for that whole span, ties the steps together: the later steps do nothing while it is
 * clear. An animation found unable to finish is not started, and the change then runs uncovered.
 */
#include "framework/TransitionSceneController.h"

#include <algorithm>

#include "engine/Log.h"
#include "framework/AnimatorStateWatchBehaviour.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/SceneStacker.h"

namespace game {

engine::Task<> TransitionSceneController::SceneDidLoad() {
    if (engine::GameObject* r = root.Get()) r->SetActive(false);
    nowTransitioning = false;
    if (SceneStacker* stacker = SceneStacker::Instance()) {
        // The stacker's listeners hold a reference instead of a raw pointer, and do nothing once
        // it gives null.
        engine::Ref<TransitionSceneController> self(this);
        stacker->OnBeginStackChanging.Add(
            [self](int stack, std::optional<std::string> last, std::optional<std::string> next) {
                if (TransitionSceneController* s = self.Get()) s->OnBeginStackChanging(stack, last, next);
            });
        stacker->OnEndStackChanging.Add([self](int stack) {
            if (TransitionSceneController* s = self.Get()) s->OnEndStackChanging(stack);
        });
    }
    co_return;
}

TransitionSceneController::TransitionType TransitionSceneController::GetTransitionType(
    const std::optional<std::string>& lastSceneName, const std::optional<std::string>& nextSceneName) const {
    // A missing last scene and an empty name count as the same, so a rule with an empty last name
    // covers both.
    const bool noLast = !lastSceneName || lastSceneName->empty();
    // Of two rules for the same pair the earlier one wins. With no last scene and a next scene A,
    // the rule (empty, A) matches; with no next scene no rule does, and the result is Standard.
    for (const TransitionRule& rule : rules) {
        const bool lastMatches = (noLast && rule.lastSceneName.empty()) || (lastSceneName && *lastSceneName == rule.lastSceneName);
        const bool nextMatches = nextSceneName && *nextSceneName == rule.nextSceneName;
        if (lastMatches && nextMatches) return rule.transitionType;
    }
    return TransitionType::Standard;
}

void TransitionSceneController::OnBeginStackChanging(int stack, const std::optional<std::string>& lastSceneName,
                                                     const std::optional<std::string>& nextSceneName) {
    if (stack != MainStackNumber) return;
    const TransitionType type = GetTransitionType(lastSceneName, nextSceneName);
    if (type != TransitionType::None) StartOutTransition(type);
}

void TransitionSceneController::OnEndStackChanging(int stack) {
    if (stack == MainStackNumber && nowTransitioning) StartInTransition();
}

// Gives the first reason found why the animation could not run from the out-state through the
// in-state to its end, or an empty string when there is none. The order matters: later checks use
// the two states found by the earlier ones.
std::string TransitionSceneController::AnimationProblem(const engine::AnimatorController* controller,
                                                       std::string_view outStateName, std::string_view inStateName,
                                                       std::string_view triggerName) {
    if (!controller) return "the animator has no controller";
    const auto quoted = [](std::string_view name) { return "\"" + std::string(name) + "\""; };
    const auto* outState = controller->FindState(outStateName);
    if (!outState) return "the out-state " + quoted(outStateName) + " is not a state of the animator";
    const auto* inState = controller->FindState(inStateName);
    if (!inState) return "the in-state " + quoted(inStateName) + " is not a state of the animator";
    if (outState == inState) return "the out-state and the in-state are the same state " + quoted(outStateName);
    // StartOutTransition sets no trigger, so the out-state plays first only if the controller
    // starts in it.
    const auto* first = controller->FindState(controller->defaultState);
    if (first != outState)
        return "the animation starts in " + quoted(first ? first->name : controller->defaultState) +
               ", not in the out-state " + quoted(outStateName);
    // The exit of each state drives the next step: it is reported by the watch behaviour, and it
    // comes unprompted only through a transition on exit time without a trigger. Lacking either,
    // an out-state would leave the stack paused and an in-state would leave the cover up.
    for (const auto* state : {outState, inState}) {
        const auto& behaviours = state->behaviours;
        if (std::find(behaviours.begin(), behaviours.end(), AnimatorStateWatchBehaviour::TypeName) == behaviours.end())
            return "the state " + quoted(state->name) + " carries no " + AnimatorStateWatchBehaviour::TypeName;
        const bool left = std::any_of(state->transitions.begin(), state->transitions.end(),
                                      [](const auto& t) { return t.hasExitTime && t.trigger.empty(); });
        if (!left) return "the state " + quoted(state->name) + " is never left by itself";
    }
    if (std::find(controller->triggers.begin(), controller->triggers.end(), triggerName) == controller->triggers.end())
        return "the trigger " + quoted(triggerName) + " is not a parameter of the animator";
    // A transition from any state counts here, not only one from the out-state.
    const bool entered = std::any_of(controller->states.begin(), controller->states.end(), [&](const auto& state) {
        return std::any_of(state.transitions.begin(), state.transitions.end(), [&](const auto& t) {
            return t.to == inState->name && t.trigger == triggerName;
        });
    });
    if (!entered) return "no transition taken with the trigger " + quoted(triggerName) + " leads into the in-state";
    return {};
}

std::string TransitionSceneController::AnimationProblem() const {
    const engine::Animator* a = animator.Get();
    if (!a) return "the overlay has no animator";
    if (!root) return "the overlay has no cover";
    return AnimationProblem(a->runtimeAnimatorController().get(), outTransitionStateName, inTransitionStateName,
                            startInTransitionTriggerName);
}

void TransitionSceneController::StartOutTransition(TransitionType transitionType) {
    (void)transitionType;
    // A change of stack 2 that begins during a transition is neither animated again nor held.
    if (nowTransitioning) return;
    // Held behind an animation that never ends, stack 2 would never change again (at start-up: the
    // game would never get past its first screen).
    if (std::string problem = AnimationProblem(); !problem.empty()) {
        // The same problem on ten changes in a row is logged once; it is logged again only after a
        // different one came between.
        if (problem != loggedProblem_)
            engine::Log::Error("the screen-change animation cannot run (" + problem + "): screens change without it");
        loggedProblem_ = std::move(problem);
        return;
    }
    // The pause comes after the checks, since it is the exit of the out-state that lifts it.
    if (SceneStacker* stacker = SceneStacker::Instance()) stacker->PauseSceneStack(MainStackNumber);
    if (engine::GameObject* r = root.Get()) r->SetActive(true);
    if (AudioPlayer* player = AudioPlayer::Instance()) player->Play(AudioRequestNames::SE(TransitionSoundEffect), false);
    WatchAnimatorStates();
    nowTransitioning = true;
}

void TransitionSceneController::WatchAnimatorStates() {
    engine::Animator* a = animator.Get();
    if (!a) return;
    // The animator makes new behaviours whenever it is given a controller.
    if (a->runtimeAnimatorController() != watchedController_) {
        watchedController_ = a->runtimeAnimatorController();
        // Pointers to the old controller's behaviours would otherwise stay in the list and could
        // be mistaken for new ones.
        watchedBehaviours_.clear();
    }
    engine::Ref<TransitionSceneController> self(this);
    for (AnimatorStateWatchBehaviour* behaviour : a->GetBehaviours<AnimatorStateWatchBehaviour>()) {
        // Skipping known behaviours keeps one listener on each; if one were added at every
        // transition, an exit in the third would call OnStateExit three times.
        if (std::find(watchedBehaviours_.begin(), watchedBehaviours_.end(), behaviour) != watchedBehaviours_.end())
            continue;
        watchedBehaviours_.push_back(behaviour);
        behaviour->OnExit.Add([self](const engine::AnimatorStateInfo& info) {
            if (TransitionSceneController* s = self.Get()) s->OnStateExit(info);
        });
    }
}

void TransitionSceneController::OnStateExit(const engine::AnimatorStateInfo& stateInfo) {
    if (stateInfo.IsName(outTransitionStateName))
        FinishOutTransition();
    else if (stateInfo.IsName(inTransitionStateName))
        FinishInTransition();
}

// The cover stays up and the flag stays set: the stack changes behind the cover, and the end of
// that change starts the in-animation.
void TransitionSceneController::FinishOutTransition() {
    if (!nowTransitioning) return;
    if (SceneStacker* stacker = SceneStacker::Instance()) stacker->ResumeSceneStack(MainStackNumber);
}

void TransitionSceneController::StartInTransition() {
    if (!nowTransitioning) return;
    if (engine::Animator* a = animator.Get()) a->SetTrigger(startInTransitionTriggerName);
}

// Clearing the flag lets the next change of the main stack be animated again.
void TransitionSceneController::FinishInTransition() {
    if (!nowTransitioning) return;
    if (engine::GameObject* r = root.Get()) r->SetActive(false);
    nowTransitioning = false;
}

}  // namespace game
