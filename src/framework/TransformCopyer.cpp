/*
 * Follows a target transform, with position and scale each under its own switch; without a target
 * nothing changes.
 */
#include "framework/TransformCopyer.h"

namespace game {

void TransformCopyer::Update() {
    engine::Transform* from = target.Get();
    if (!from) return;
    if (doCopyPosition) transform()->SetPosition(from->position());
    if (doCopyLocalScale) transform()->localScale = from->localScale;
}

}  // namespace game
