#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace game {

// One condition line of the evolution box: its title and text, with the check mark and the
// highlight shown exactly when the condition is met.
class EvolutionConditionView : public ComponentBase {
    ENGINE_COMPONENT(EvolutionConditionView)

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> check;
    engine::Ref<engine::Image> innerBackground;

    // Shows the line with both labels, the mark and the highlight as `checked` says.
    void SetData(const std::string& titleText, const std::string& bodyText, bool checked);
};

}  // namespace game
