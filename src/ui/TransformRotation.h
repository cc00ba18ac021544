#pragma once
#include "engine/Math.h"
#include "engine/Transform.h"

namespace game {

// Rotation in world space, as angles in degrees about each axis: the sum of the local rotations
// from the object up to its root (the engine turns positions about z only).
inline engine::Vector3 WorldEulerAngles(const engine::Transform* transform) {
    engine::Vector3 angles;
    for (const engine::Transform* t = transform; t; t = t->parent()) angles += t->localEulerAngles;
    return angles;
}

// Turns the object so that its rotation in world space becomes `angles`.
inline void SetWorldEulerAngles(engine::Transform* transform, engine::Vector3 angles) {
    const engine::Transform* parent = transform->parent();
    transform->localEulerAngles = parent ? angles - WorldEulerAngles(parent) : angles;
}

}  // namespace game
