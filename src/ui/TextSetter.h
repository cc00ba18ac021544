#pragma once
#include <string>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace game {

// Fills a label with the localised text of a key at its first frame, and again every frame while
// `update` is on.
class TextSetter : public ComponentBase {
    ENGINE_COMPONENT(TextSetter)

    std::string key;
    engine::Ref<engine::Text> text;
    bool update = false;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
