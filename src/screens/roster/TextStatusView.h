#pragma once
#include <string>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace game {

// A base value and, beside it, a corrected value, as two texts.
class TextStatusView : public ComponentBase {
    ENGINE_COMPONENT(TextStatusView)

    engine::Ref<engine::Text> baseText;
    // May be absent.
    engine::Ref<engine::Text> correctedText;

    // The corrected label shows only a text that is not empty.
    void SetTexts(const std::string& baseValue, const std::string& correctedValue);
};

}  // namespace game
