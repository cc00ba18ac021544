#pragma once
#include <vector>

#include "engine/Canvas.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace game {

// The canvases of a scene and whether it keeps touches from the scenes below it. It sits on the same
// object as the scene's controller.
class SceneUISettings : public ComponentBase {
    ENGINE_COMPONENT(SceneUISettings)

    // The canvases that the stacker sorts and that are disabled while the scene is inactive.
    std::vector<engine::Ref<engine::Canvas>> canvases;

    const std::vector<engine::Ref<engine::Canvas>>& Canvases() const { return canvases; }

    bool BlockRaycast() const { return blockRaycast; }
    // A new value re-sorts every stacked scene's canvases at once; the same value does nothing.
    void SetBlockRaycast(bool value);

    bool blockRaycast = false;
};

}  // namespace game
