/*
 * Turns the animator's state callbacks into events that owners can subscribe to, and registers the
 * behaviour by name so that controller data can refer to it.
 */
#include "framework/AnimatorStateWatchBehaviour.h"

namespace game {

namespace {
// The comma expression runs Register during static initialisation; the stored true only gives the
// call a place to happen.
const bool registered = (AnimatorStateWatchBehaviour::Register(), true);
}

void AnimatorStateWatchBehaviour::Register() {
    engine::StateMachineBehaviour::Register<AnimatorStateWatchBehaviour>(TypeName);
}

void AnimatorStateWatchBehaviour::OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                                               int layerIndex) {
    // The base class handles the entry first, then the subscribers hear of it.
    engine::StateMachineBehaviour::OnStateEnter(animator, stateInfo, layerIndex);
    OnEnter(stateInfo);
}

void AnimatorStateWatchBehaviour::OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                                              int layerIndex) {
    engine::StateMachineBehaviour::OnStateExit(animator, stateInfo, layerIndex);
    OnExit(stateInfo);
}

}  // namespace game
