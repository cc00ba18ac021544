#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace game {

// Each frame, copies the target's world position and / or local scale onto its own object.
class TransformCopyer : public engine::Component {
    ENGINE_COMPONENT(TransformCopyer)

    // From the template.
    engine::Ref<engine::Transform> target;
    bool doCopyPosition = false;
    bool doCopyLocalScale = false;

protected:
    void Update() override;
};

}  // namespace game
