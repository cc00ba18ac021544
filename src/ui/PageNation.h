#pragma once
#include <vector>

#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

// A row of page dots, made from a template dot and reused: Set shows as many dots as there are
// pages and switches the dot of the current page on.
class PageNation : public ComponentBase {
    ENGINE_COMPONENT(PageNation)

    engine::Ref<engine::Toggle> original;           // the template dot
    std::vector<engine::Ref<engine::Toggle>> toggleList;  // the dots made from it

    // Builds the UI builder of its object, when there is one (its automatic build switched off),
    // then switches the template dot off and hides it.
    void Initialize();
    // Makes dots until there are toggleCount, shows the first toggleCount and hides the others,
    // and switches the dot at activeToggleIndex on (an index outside them switches none on).
    void Set(int activeToggleIndex, int toggleCount);
};

}  // namespace game
