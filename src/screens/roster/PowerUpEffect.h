#pragma once
#include <vector>

#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "framework/ComponentBase.h"
#include "framework/OrderInLayerSetter.h"

namespace game {

// The sparkle played over a character's portrait after a power-up, sorted above the layer of the box
// that plays it.
class PowerUpEffect : public ComponentBase {
    ENGINE_COMPONENT(PowerUpEffect)

    // Set in the template.
    engine::Ref<engine::ParticleSystem> particle;
    std::vector<engine::Ref<OrderInLayerSetter>> orderInLayerSetters;

    // Sorts every setter at the offset, shows the particle object and plays it from the start.
    void Play(int orderInLayerOffset);

protected:
    // The particle object starts hidden.
    void Awake() override;
};

}  // namespace game
