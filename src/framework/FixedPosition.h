#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

// Pins the flagged axes of its object's world position to a saved reference position (zero until
// Save) after every frame's updates; the other axes keep what the frame gave them.
class FixedPosition : public engine::Component {
    ENGINE_COMPONENT(FixedPosition)

    // From the template.
    bool fixX = false;
    bool fixY = false;
    bool fixZ = false;

    // The reference position becomes the object's current world position.
    void Save();
    engine::Vector3 ReferencePosition() const { return referencePosition; }

protected:
    void LateUpdate() override;

private:
    engine::Vector3 referencePosition;
};

}  // namespace game
