#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// A clone of a template for the overlays that show them (boxes, pop-up UIs): made while the template
// is switched off, so that nothing of it wakes before it is shown, and left inactive at the parent's
// origin at scale one. The template's own active state is given back.
engine::GameObject* CloneHidden(engine::GameObject* original, engine::Transform* parent);

}  // namespace game
