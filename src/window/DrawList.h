#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Math.h"

namespace engine {

// One thing the window draws, in screen pixels from the bottom-left corner (the engine's screen
// points), in drawing order.
struct DrawItem {
    enum class Kind {
        Clear,    // a camera's background over its viewport
        Box,      // an image, a raw image or a renderer in the world: its rectangle in its colour
        Polygon,  // the drawn part of a radially filled image: a fan around points[0]
        Text,     // a label
    };
    Kind kind = Kind::Box;
    Rect rect;
    Color color;
    // A box: the name a person needs to tell it (a button's image without a label, a figure in the
    // world); a text: the text without its rich-text tags.
    std::string text;
    float fontSize = 0;  // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::vector<Vector2> points;
    // Drawing is clipped to this rectangle (a scroll view's viewport) when `clipped`.
    bool clipped = false;
    Rect clip;
    // The object that draws it.
    std::string object;
};

// What the loaded scenes show now, in the order the engine draws it: for each live camera by
// depth, its background, the renderers of the world on its layers (by sorting layer and order) and
// the canvases seen through it; then the overlay canvases. Canvases draw in the order of their
// sorting layer and sorting order (the order the event system hit-tests in, reversed); a canvas
// draws its graphics in hierarchy order, nested canvases on their own. Alphas include the canvas
// groups; filled images draw their filled part; a scroll view clips its content to its viewport.
std::vector<DrawItem> BuildDrawList(Engine& engine);

// The rectangle a UI object covers on the screen, seen through its canvas's camera; empty for an
// object without a rect transform.
Rect ScreenRectOf(const GameObject* uiObject);

}  // namespace engine
