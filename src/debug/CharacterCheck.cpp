/*
 * Wires four buttons to a shared list of characters, so that one click plays the same animation on
 * all of them through PlayAll.
 */
#include "debug/CharacterCheck.h"

namespace game::Debugging {

void CharacterCheck::Awake() {
    for (const auto& player : players) {
        if (!player) continue;
        player->Initialize();
        player->SetAnimation(Wait, true);
    }
    // The handlers outlive this call, so they hold a Ref and test it on each click before using
    // the component.
    engine::Ref<CharacterCheck> self(this);
    auto connect = [self](const engine::Ref<engine::Button>& button, const char* animationName, bool loop) {
        if (!button) return;
        button->onClick += [self, animationName, loop] {
            if (self) self->PlayAll(animationName, loop);
        };
    };
    connect(waitButton, Wait, true);
    connect(attackButton, Attack, false);
    connect(moveButton, Move, true);
    connect(damageButton, Damage, true);
}

void CharacterCheck::PlayAll(const char* animationName, bool loop) {
    for (const auto& player : players)
        if (player) player->SetAnimation(animationName, loop);
}

}  // namespace game::Debugging
