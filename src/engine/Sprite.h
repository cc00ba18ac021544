#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Drawing resources are records kept elsewhere in the engine; the UI holds them by shared pointer.
class Texture;
class Material;

// A picture cut from a texture: its name, its rectangle in the texture's pixels, the pivot as a
// fraction of that rectangle, and how many of its pixels make one world unit.
struct Sprite {
    std::string name;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    std::shared_ptr<Texture> texture;

    static std::shared_ptr<Sprite> Create(std::string name, float width, float height) {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(name);
        s->rect = Rect(0, 0, width, height);
        return s;
    }
};

// The sprites that rich-text labels place inline with sprite tags, by name.
struct SpriteAsset {
    std::string name;
    std::vector<std::shared_ptr<Sprite>> sprites;
};

}  // namespace engine
