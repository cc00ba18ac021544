#include "framework/TransitionSceneController.h"

#include <algorithm>

#include "framework/AnimatorStateWatchBehaviour.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/SceneStacker.h"

namespace game {

engine::Task<> TransitionSceneController::SceneDidLoad() {
    if (engine::GameObject* r = root.Get()) r->SetActive(false);
    nowTransitioning = false;
    if (SceneStacker* stacker = SceneStacker::Instance()) {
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
    const bool noLast = !lastSceneName || lastSceneName->empty();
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

void TransitionSceneController::StartOutTransition(TransitionType transitionType) {
    (void)transitionType;
    // A change of stack 2 that begins during a transition is neither animated again nor held.
    if (nowTransitioning) return;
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
        watchedBehaviours_.clear();
    }
    engine::Ref<TransitionSceneController> self(this);
    for (AnimatorStateWatchBehaviour* behaviour : a->GetBehaviours<AnimatorStateWatchBehaviour>()) {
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

void TransitionSceneController::FinishOutTransition() {
    if (!nowTransitioning) return;
    if (SceneStacker* stacker = SceneStacker::Instance()) stacker->ResumeSceneStack(MainStackNumber);
}

void TransitionSceneController::StartInTransition() {
    if (!nowTransitioning) return;
    if (engine::Animator* a = animator.Get()) a->SetTrigger(startInTransitionTriggerName);
}

void TransitionSceneController::FinishInTransition() {
    if (!nowTransitioning) return;
    if (engine::GameObject* r = root.Get()) r->SetActive(false);
    nowTransitioning = false;
}

}  // namespace game
