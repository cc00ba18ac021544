#pragma once
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "framework/ComponentBase.h"

namespace game {

// Reports once when a group of particle systems has died out. Switching the component on arms it;
// from then on, each frame, when none of the listed systems (each with its child systems) is alive
// it disarms and raises OnDead with itself.
class ParticleAliveness : public ComponentBase {
    ENGINE_COMPONENT(ParticleAliveness)

    // From the template.
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    engine::Event<ParticleAliveness*> OnDead;

    bool IsAlive() const { return isAlive; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool isAlive = false;
};

}  // namespace game
