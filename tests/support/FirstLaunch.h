#pragma once
// The first launch as the scene stacks show it, for the tests that play it through the client's own
// wiring: the scenes on the main stack, bottom first, and whether every stack and transition has settled.
#include <string>
#include <vector>

#include "framework/SceneStacker.h"
#include "framework/TransitionSceneController.h"

namespace test_support {

inline std::vector<std::string> MainStackScreens() {
    std::vector<std::string> names;
    if (auto* stacker = game::SceneStacker::Instance())
        for (const auto& stack : stacker->Stacks())
            if (stack->StackNumber() == 2)
                for (const auto& record : stack->DataToArray()) names.push_back(record->SceneName());
    return names;
}

inline bool StacksSettled() {
    auto* stacker = game::SceneStacker::Instance();
    if (!stacker || stacker->IsAnyStackInProcessOfStacking()) return false;
    auto* transition = stacker->FindSceneController<game::TransitionSceneController>();
    return !(transition && transition->NowTransitioning());
}

}  // namespace test_support
