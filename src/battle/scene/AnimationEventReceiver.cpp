/*
 * Clip events are matched by function name and passed on to OnReceive, and the object's animation
 * player is cached for Target.
 */
#include "battle/scene/AnimationEventReceiver.h"

#include "engine/GameObject.h"

namespace game {

engine::Animation* AnimationEventReceiver::Target() {
    // The flag rather than the pointer marks the lookup as done, so an object without a player is
    // searched once.
    if (!hasLookedUpTarget && gameObject()) {
        target = gameObject()->GetComponent<engine::Animation>();
        hasLookedUpTarget = true;
    }
    return target.Get();
}

void AnimationEventReceiver::OnAnimationEvent(const engine::AnimationEvent& animationEvent) {
    if (animationEvent.functionName == "SendEvent") SendEvent(animationEvent.stringParameter);
}

}  // namespace game
