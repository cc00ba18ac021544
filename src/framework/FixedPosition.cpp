/*
 * Overwrites the flagged axes in LateUpdate, after the frame's Update calls have moved the object.
 * With only fixY set and a reference of (1, 2, 3), an object at (5, 6, 7) ends at (5, 2, 7).
 */
#include "framework/FixedPosition.h"

#include "engine/Transform.h"

namespace game {

void FixedPosition::Save() { referencePosition = transform()->position(); }

void FixedPosition::LateUpdate() {
    engine::Transform* t = transform();
    const engine::ParentSpace space(*t);
    engine::Vector3 position = t->position(space);
    if (fixX) position.x = referencePosition.x;
    if (fixY) position.y = referencePosition.y;
    if (fixZ) position.z = referencePosition.z;
    t->SetPosition(position, space);
}

}  // namespace game
