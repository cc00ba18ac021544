#include "framework/FixedPosition.h"

#include "engine/Transform.h"

namespace game {

void FixedPosition::Save() { referencePosition = transform()->position(); }

void FixedPosition::LateUpdate() {
    engine::Vector3 position = transform()->position();
    if (fixX) position.x = referencePosition.x;
    if (fixY) position.y = referencePosition.y;
    if (fixZ) position.z = referencePosition.z;
    transform()->SetPosition(position);
}

}  // namespace game
