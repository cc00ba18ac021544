/*
 * Polls particle systems each frame until none lives, then raises one event.
 */
#include "framework/ParticleAliveness.h"

#include <algorithm>

namespace game {

void ParticleAliveness::OnEnable() { isAlive = true; }

void ParticleAliveness::Update() {
    if (!isAlive) return;
    // Null entries count as dead, and so does an empty list.
    bool anyAlive = std::any_of(particles.begin(), particles.end(), [](const engine::Ref<engine::ParticleSystem>& p) {
        return p && p->IsAlive(true);
    });
    if (anyAlive) return;
    // Cleared before the event, so a handler that re-arms the component is not overruled.
    isAlive = false;
    OnDead(this);
}

}  // namespace game
