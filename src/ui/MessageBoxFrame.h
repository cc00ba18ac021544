#pragma once
#include <string>

#include "engine/Math.h"
#include "framework/SceneBuilder.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

// The frame that the box templates built by code start from, and its cancel button.
struct MessageBoxFrame {
    // The inactive root of a box template, made as a template (outside every scene): a frame of that
    // size in the frame colour. The box's component goes on it next.
    static engine::GameObject* Create(const std::string& name, engine::Vector2 size);

    // The frame's cancel button "CancelButton" with its label "×", a 90 by 90 square at the frame's top
    // right corner, its middle `inset` in from both edges. With the click sound, its ClickAudio comes
    // before the button (the box gives it the closing click when it registers the button).
    static engine::Button* AddCancelButton(engine::GameObject* frame, const TextStyle& label, float inset = 65,
                                           bool clickSound = true);
};

}  // namespace game
