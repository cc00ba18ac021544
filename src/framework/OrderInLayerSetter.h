#pragma once
#include "engine/Component.h"

namespace game {

// Sorts a particle effect with the scene it belongs to: the stacker hands it its scene's canvas base
// order each time it re-sorts the canvases, and effect owners hand it their own offsets.
class OrderInLayerSetter : public engine::Component {
    ENGINE_COMPONENT(OrderInLayerSetter)

    // From the template.
    int defaultOrderInLayer = 0;

    // When the object carries a particle system, its particle renderer sorts at offset +
    // defaultOrderInLayer; otherwise nothing.
    void SetOffset(int offset);
};

}  // namespace game
