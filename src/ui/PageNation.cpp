/*
 * Keeps a pool of page dots copied from one template dot. Initialize comes before Set, because the
 * build it starts can supply the template, and Set does nothing without one.
 */
#include "ui/PageNation.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/NonPublicFields.h"
#include "ui/UIBuilder.h"

namespace game {

namespace {
// Runs Register during static initialisation, so the field can be wired by name.
[[maybe_unused]] const bool registered = (NonPublicFields::Register("original", &PageNation::original), true);
}

void PageNation::Initialize() {
    if (auto* builder = GetComponent<UIBuilder>()) {
        builder->SetDoAutoBuildWhenCreated(false);
        builder->Build();
    }
    if (engine::Toggle* dot = original.Get()) {
        dot->SetIsOn(false);
        dot->gameObject()->SetActive(false);
    }
}

void PageNation::Set(int activeToggleIndex, int toggleCount) {
    engine::Toggle* dot = original.Get();
    if (!dot) return;
    // Dots that are gone are dropped first, so that the count is right and the loops below can
    // dereference every entry.
    std::erase_if(toggleList, [](const engine::Ref<engine::Toggle>& t) { return !t; });
    while (static_cast<int>(toggleList.size()) < toggleCount) {
        engine::Toggle* copy = engine::Instantiate(dot, dot->transform()->parent());
        if (!copy) return;
        toggleList.emplace_back(copy);
    }
    // With five dots in the pool and toggleCount 3, dots 0 to 2 show and 3 and 4 stay hidden for
    // reuse.
    for (size_t i = 0; i < toggleList.size(); ++i)
        toggleList[i]->gameObject()->SetActive(static_cast<int>(i) < toggleCount);
    if (activeToggleIndex >= 0 && activeToggleIndex < toggleCount)
        toggleList[static_cast<size_t>(activeToggleIndex)]->SetIsOn(true);
}

}  // namespace game
