/*
 * Restarts a particle effect at a given sorting offset; Play must come after Awake, which hides
 * the particle.
 */
#include "screens/roster/PowerUpEffect.h"

#include "engine/GameObject.h"

namespace game {

void PowerUpEffect::Awake() {
    if (particle) particle->gameObject()->SetActive(false);
}

void PowerUpEffect::Play(int orderInLayerOffset) {
    for (auto& setter : orderInLayerSetters)
        if (setter) setter->SetOffset(orderInLayerOffset);
    if (!particle) return;
    if (!particle->gameObject()->activeSelf()) particle->gameObject()->SetActive(true);
    // Drops the particles of an earlier run, so a repeat starts empty.
    particle->Stop(true);
    particle->Clear(true);
    particle->Play(true);
}

}  // namespace game
