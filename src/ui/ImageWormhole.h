#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Rendering.h"
#include "engine/Transform.h"

namespace game {

// The transparent hole that a tutorial cuts into the dim background of the box layer, over the UI
// element it points at. The hole is drawn by the shader "Custom/Sprites/Wormhole" from four float
// properties: its centre and size as fractions of the image, y measured from the image's bottom
// edge. By default the hole is the middle half of the image in each direction.
class ImageWormhole : public engine::Component {
    ENGINE_COMPONENT(ImageWormhole)

    static constexpr const char* WormholeShader = "Custom/Sprites/Wormhole";
    static constexpr const char* DefaultShader = "UI/Default";

    engine::Ref<engine::Image> image;
    std::shared_ptr<engine::Material> material;
    engine::Vector2 center{0.5f, 0.5f};
    engine::Vector2 size{0.5f, 0.5f};

    // Puts the hole over the rectangle, from the two rectangles' places on the screen.
    void SetFromRect(engine::RectTransform* rect);
    // The same, under the name the tutorials and hints call it by.
    void SetFromRectTransform(engine::RectTransform* rect) { SetFromRect(rect); }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RestoreDefaultMaterial();
};

}  // namespace game
