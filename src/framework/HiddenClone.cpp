/*
 * Copies an object while it is switched off, then gives the original its state back and places the
 * copy under the parent.
 */
#include "framework/HiddenClone.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

engine::GameObject* CloneHidden(engine::GameObject* original, engine::Transform* parent) {
    // Read before the switch-off, so that a template that was already inactive is not activated by
    // the restore.
    const bool wasActive = original->activeSelf();
    original->SetActive(false);
    engine::GameObject* clone = engine::Instantiate(original, parent);
    original->SetActive(wasActive);
    clone->SetActive(false);
    clone->transform()->SetParent(parent, false);
    clone->transform()->localPosition = engine::Vector3{0, 0, 0};
    clone->transform()->localScale = engine::Vector3::one();
    return clone;
}

}  // namespace game
