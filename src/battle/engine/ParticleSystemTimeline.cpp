/*
 * Scales the particle system from the speed stored at initialisation, so successive scales do not
 * compound: with a default of 2, scale 0.5 gives 1 and a later scale 1 gives 2 again.
 */
#include "battle/engine/ParticleSystemTimeline.h"

#include "engine/Log.h"

namespace game {
namespace {
constexpr const char* kMissingTarget = "ParticleSystemTimelineのtargetが存在しません。";
}

void ParticleSystemTimeline::Initialize() {
    Timeline::Initialize();
    target = gameObject() ? gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
    if (target) {
        // Has to be read before any scale is applied, or a scaled speed would become the default.
        defaultSimulationSpeed = target->main.simulationSpeed;
    } else {
        engine::Log::Error(kMissingTarget);
        defaultSimulationSpeed = 0;
    }
}

void ParticleSystemTimeline::ApplyScale(float scale) {
    engine::ParticleSystem* system = target.Get();
    if (!system) {
        engine::Log::Error(kMissingTarget);
        return;
    }
    system->main.simulationSpeed = defaultSimulationSpeed * scale;
}

}  // namespace game
