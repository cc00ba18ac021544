/*
 * Drives the hole's shader and converts a UI rectangle into the fractions it expects. SetFromRect
 * only stores centre and size; Update copies them to the material, so a change shows from the next
 * Update on. Disabling or destroying the component gives the image a default material again.
 */
#include "ui/ImageWormhole.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace game {

namespace {

std::shared_ptr<engine::Material> MaterialOf(const char* shaderName) {
    return std::make_shared<engine::Material>(engine::Engine::Current().Get<engine::RenderingSystem>().RegisterShader(shaderName));
}

// A rectangle on the screen, measured from the screen's top edge: its top-left corner and size.
engine::Rect ScreenRectFromTop(const engine::RectTransform* rect) {
    engine::Vector3 position = rect->position();
    engine::Vector3 scale = rect->lossyScale();
    engine::Rect local = rect->rect();
    float width = local.width * scale.x;
    float height = local.height * scale.y;
    float x = position.x - width * rect->pivot.x;
    // Flips y from bottom-up to top-down: with a screen height of 1000, position.y 600, height 100
    // and pivot.y 0.5, the top edge is 1000 - 600 - 50 = 350.
    float y = static_cast<float>(engine::Screen::height()) - position.y - height * (1 - rect->pivot.y);
    return {x, y, width, height};
}

}  // namespace

void ImageWormhole::OnEnable() {
    material = MaterialOf(WormholeShader);
    if (image) image->material = material;
}

void ImageWormhole::Start() {
    // Covers an image that was not assigned before OnEnable, which could then not hand it the
    // material.
    if (!image) {
        image = GetComponent<engine::Image>();
        if (image) image->material = material;
    }
}

void ImageWormhole::Update() {
    if (!material) return;
    material->SetFloat("_WormholeCenterX", center.x);
    material->SetFloat("_WormholeCenterY", center.y);
    material->SetFloat("_WormholeWidth", size.x);
    material->SetFloat("_WormholeHeight", size.y);
}

void ImageWormhole::OnDisable() { RestoreDefaultMaterial(); }
void ImageWormhole::OnDestroy() { RestoreDefaultMaterial(); }

void ImageWormhole::RestoreDefaultMaterial() {
    if (image) image->material = MaterialOf(DefaultShader);
}

void ImageWormhole::SetFromRect(engine::RectTransform* rect) {
    engine::RectTransform* own = image ? image->rectTransform() : gameObject()->rectTransform();
    if (!rect || !own) return;
    engine::Rect target = ScreenRectFromTop(rect);
    engine::Rect frame = ScreenRectFromTop(own);
    // A frame without area would make the divisions below divide by zero.
    if (frame.width == 0 || frame.height == 0) return;
    // For a frame at (0, 0) of 400 x 200 and a target at (100, 50) of 100 x 50, the centre is (150
    // / 400, (200 - 75) / 200) = (0.375, 0.625) and the size (0.25, 0.25).
    center.x = (target.x + target.width / 2 - frame.x) / frame.width;
    center.y = (frame.y + frame.height - (target.y + target.height / 2)) / frame.height;
    size.x = target.width / frame.width;
    size.y = target.height / frame.height;
}

}  // namespace game
