#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/LegacyAnimation.h"
#include "framework/ComponentBase.h"

namespace game {

// Relays the events of the animation clips played on its object to code: a clip event that calls
// "SendEvent" with a text raises OnReceive with that text.
class AnimationEventReceiver : public ComponentBase, public engine::AnimationEventTarget {
    ENGINE_COMPONENT(AnimationEventReceiver)

    // The legacy animation player of the object, looked up on first use and kept.
    engine::Animation* Target();
    void SendEvent(const std::string& eventName) { OnReceive.Invoke(eventName); }

    engine::Event<const std::string&> OnReceive;

    void OnAnimationEvent(const engine::AnimationEvent& animationEvent) override;

private:
    engine::Ref<engine::Animation> target;
    bool hasLookedUpTarget = false;
};

}  // namespace game
