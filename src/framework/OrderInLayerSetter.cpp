/*
 * Shifts a particle renderer's sorting order by the caller's offset; a later call replaces the
 * earlier offset.
 */
#include "framework/OrderInLayerSetter.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

namespace game {

void OrderInLayerSetter::SetOffset(int offset) {
    if (!GetComponent<engine::ParticleSystem>()) return;
    if (auto* renderer = GetComponent<engine::ParticleSystemRenderer>()) renderer->sortingOrder = offset + defaultOrderInLayer;
}

}  // namespace game
