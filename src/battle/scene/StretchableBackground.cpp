/*
 * Sets the width of what lies under the first direct child with the stretchable name; parts of the
 * background outside that child keep their template size.
 */
#include "battle/scene/StretchableBackground.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Rendering.h"
#include "engine/Transform.h"

namespace game {

void StretchableBackground::Stretch(float length) {
    engine::Transform* stretchable = nullptr;
    engine::Transform* own = transform();
    for (int i = 0; i < own->childCount(); ++i) {
        engine::Transform* child = own->GetChild(i);
        if (child->gameObject()->name == StretchableName) {
            stretchable = child;
            break;
        }
    }
    if (!stretchable) return;
    engine::GameObject* root = stretchable->gameObject();
    // The width is assigned, not multiplied, so calls do not add up: stretching to 12 and then to
    // 8 leaves 8.
    for (engine::SpriteRenderer* sprite : root->GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->size = engine::Vector2(length, sprite->size.y);
    for (engine::ParticleSystem* particles : root->GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->shape.scale = engine::Vector3(length, particles->shape.scale.y, particles->shape.scale.z);
}

}  // namespace game
