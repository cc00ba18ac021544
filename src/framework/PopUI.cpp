/*
 * Places a pop-up in the world and shows it, or hides and destroys it.
 */
#include "framework/PopUI.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

void PopUI::Show(engine::Vector2 position) {
    engine::Transform* t = transform();
    const engine::Transform* parent = t->parent();
    const float z = parent ? parent->position().z : 0.0f;
    t->SetPosition(engine::Vector3{position.x, position.y, z});
    gameObject()->SetActive(true);
}

void PopUI::Dismiss() {
    // Hidden first, because destruction may take effect only later in the frame.
    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
}

}  // namespace game
