#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

// The box gallery of the debug tools, shown by the message-box scene only when it is the first
// scene. Each of its buttons creates, fills and shows one sample box of a general kind: "Simple",
// "OneButton", "OneButtonNotCancelable", "MultipleButton", "SimpleWithImage",
// "MultipleButtonWithImage" and "Scroll".
class MessageBoxSceneDebug : public ComponentBase {
    ENGINE_COMPONENT(MessageBoxSceneDebug)

    // The gallery's buttons, in the order above (set in the template).
    std::vector<engine::Ref<engine::Button>> sampleButtons;

    void ShowSimple();
    void ShowOneButton();
    void ShowOneButtonNotCancelable();
    void ShowMultipleButton();
    void ShowSimpleWithImage();
    void ShowMultipleButtonWithImage();
    void ShowScroll();

    // The gallery template: a column of the sample buttons.
    static engine::GameObject* BuildTemplate();

protected:
    void Awake() override;
};

}  // namespace game
