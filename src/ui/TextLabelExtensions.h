#pragma once
#include "engine/Graphic.h"

namespace game {

struct TextLabelExtensions {
    // Writes a whole number into the label through one shared digit buffer, without making a text
    // first: meant for numbers that change every frame. A negative number is written with its sign.
    static void SetInt(engine::Text* label, int value);

private:
    static char* Buffer();
};

}  // namespace game
