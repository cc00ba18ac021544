#pragma once
#include <vector>

#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"
#include "framework/SkeletonPlayer.h"

namespace game::Debugging {

// A developer's bench for character animations, placed in a test scene with a few characters and
// four buttons: every character starts waiting; the buttons switch them all at once to waiting,
// one attack, walking or taking damage (all but the attack repeat until another button is tapped).
class CharacterCheck : public ComponentBase {
    ENGINE_COMPONENT(CharacterCheck)

    static constexpr const char* Wait = "wait";
    static constexpr const char* Attack = "attack";
    static constexpr const char* Move = "move";
    static constexpr const char* Damage = "damage";

    engine::Ref<engine::Button> waitButton;
    engine::Ref<engine::Button> attackButton;
    engine::Ref<engine::Button> damageButton;
    engine::Ref<engine::Button> moveButton;
    std::vector<engine::Ref<SkeletonPlayer>> players;

protected:
    void Awake() override;

private:
    void PlayAll(const char* animationName, bool loop);
};

}  // namespace game::Debugging
