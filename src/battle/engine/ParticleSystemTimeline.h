#pragma once
#include "battle/engine/Timeline.h"
#include "engine/ParticleSystem.h"

namespace game {

// Follows the battle clock with the particle system of its object, relative to the system's
// simulation speed at initialisation.
class ParticleSystemTimeline : public Timeline {
    ENGINE_COMPONENT(ParticleSystemTimeline)

    void Initialize() override;
    void ApplyScale(float scale) override;

    engine::ParticleSystem* Target() const { return target.Get(); }
    float DefaultSimulationSpeed() const { return defaultSimulationSpeed; }

private:
    engine::Ref<engine::ParticleSystem> target;
    float defaultSimulationSpeed = 0;
};

}  // namespace game
