#pragma once
#include "engine/Animator.h"
#include "engine/Event.h"

namespace game {

// Relays the entry into and the exit from the animator states that carry it ("behaviours":
// ["AnimatorStateWatchBehaviour"] in the controller data). Owners find the behaviours of an animator
// (Animator::GetBehaviours) and subscribe.
class AnimatorStateWatchBehaviour : public engine::StateMachineBehaviour {
public:
    static constexpr const char* TypeName = "AnimatorStateWatchBehaviour";

    engine::Event<const engine::AnimatorStateInfo&> OnEnter;
    engine::Event<const engine::AnimatorStateInfo&> OnExit;

    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

    // Makes the name known to controller data (also done when the program starts).
    static void Register();
};

}  // namespace game
