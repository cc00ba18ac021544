/*
 * Keeps an orthographic camera inside the battlefield while it scrolls and zooms. Setup stores the
 * travel edges and derives the zoom limits from them. Scrolls change the wanted x and zooms go
 * through ApplySize, and both end in ApplyPosition, which measures the view and places the camera.
 * Update feeds a timed zoom through the same ApplySize, so the limits hold on that path too.
 */
#include "battle/engine/BattleCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/RectTransformUtility.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace game {

engine::Camera* BattleCamera::Camera() const {
    if (camera) return camera.Get();
    // Before Setup has filled the reference, the camera is looked up on each call.
    return gameObject() ? gameObject()->GetComponent<engine::Camera>() : nullptr;
}

float BattleCamera::OrchographicSize() const {
    engine::Camera* c = Camera();
    return c ? c->orthographicSize : 0.0f;
}

void BattleCamera::Setup(float left, float right) {
    camera = gameObject()->GetComponent<engine::Camera>();
    cameraPosition = transform()->position();
    leftEdge = left;
    rightEdge = right;
    minOrthographicSize = orthographicSizeRange.min;
    float aspect = camera ? camera->aspect() : 1.0f;
    // The orthographic size is half the view's height, so half the travel is divided by the
    // aspect: a travel of 20 at aspect 2 gives 5, unless the authored maximum is smaller.
    maxOrthographicSize = std::min((right - left) * 0.5f * (1.0f / aspect), orthographicSizeRange.max);
    // A travel narrower than the closest view would invert the limits; the negated test also
    // catches a NaN.
    if (!(maxOrthographicSize > minOrthographicSize)) maxOrthographicSize = minOrthographicSize;
    hasSetup = true;
}

void BattleCamera::AdjustReferenceRect(const engine::RectTransform* referenceRect) {
    engine::Camera* c = Camera();
    if (!referenceRect || !c) return;
    engine::Vector3 corners[4];
    referenceRect->GetWorldCorners(corners);
    const engine::Canvas* canvas = referenceRect->GetComponentInParent<engine::Canvas>(true);
    const engine::Camera* canvasCamera = canvas ? canvas->worldCamera.Get() : nullptr;
    // Top-left (x0, y1) and bottom-right (x1, y0).
    engine::Vector2 topLeft = engine::RectTransformUtility::WorldToScreenPoint(canvasCamera, corners[1]);
    engine::Vector2 bottomRight = engine::RectTransformUtility::WorldToScreenPoint(canvasCamera, corners[3]);
    float x0 = topLeft.x, y1 = topLeft.y, x1 = bottomRight.x, y0 = bottomRight.y;
    float w = static_cast<float>(engine::Screen::width());
    float h = static_cast<float>(engine::Screen::height());
    // The viewport is in fractions of the screen: on a 2000 pixel width, a rectangle from 100 to
    // 1900 gives x 0.05 and width 0.9.
    c->rect = engine::Rect(x0 / w, y0 / h, (x1 - x0) / w, (y1 - y0) / h);
}

void BattleCamera::ApplyPosition() {
    engine::Camera* c = Camera();
    if (!c) return;
    engine::Vector3 topLeft = c->ViewportToWorldPoint(engine::Vector3(0, 1, 0));
    engine::Vector3 bottomRight = c->ViewportToWorldPoint(engine::Vector3(1, 0, 0));
    float w = bottomRight.x - topLeft.x;
    float h = topLeft.y - bottomRight.y;
    float half = w * 0.5f;
    float x;
    // The view is at least as wide as the travel, so it is centred: edges 0 and 20 with a half
    // width of 12 give x = 10.
    if (rightEdge - half <= leftEdge + half) {
        x = rightEdge + (rightEdge - leftEdge) * -0.5f;
        containsLeftEdge = true;
        containsRightEdge = true;
    } else {
        float lower = leftEdge + half;
        float upper = rightEdge - half;
        x = cameraPosition.x;
        if (x < lower) x = lower;
        if (x > upper) x = upper;
        // Exact comparison works because a clamped x was assigned the limit itself.
        containsLeftEdge = x == lower;
        containsRightEdge = x == upper;
    }
    // Pivot 0.25, view height 8 and anchor 0 give y = 2: the view spans -2 to 6, with the anchor a
    // quarter of the way up.
    float y = zoomAnchorWorldPositionY - h * (zoomPivotY - 0.5f);
    // The clamped x is stored back, so scrolling past an edge builds up no excess to undo.
    cameraPosition = engine::Vector3(x, y, cameraPosition.z);
    transform()->SetPosition(cameraPosition);
}

void BattleCamera::ScrollBy(float x) {
    cameraPosition.x += x;
    ApplyPosition();
}

void BattleCamera::ScrollTo(float x) {
    cameraPosition.x = x;
    ApplyPosition();
}

void BattleCamera::ApplySize(float size) {
    engine::Camera* c = Camera();
    if (!c) return;
    if (size < minOrthographicSize) size = minOrthographicSize;
    if (size > maxOrthographicSize) size = maxOrthographicSize;
    // Must be set before ApplyPosition, which measures the view at this size; listeners of the
    // event still see the old position.
    c->orthographicSize = size;
    OnOrthographicSizeChanged.Invoke();
    ApplyPosition();
}

void BattleCamera::AddOrhographicSize(float size) {
    // Otherwise the next Update would overwrite this size with the timed zoom's.
    isScaling = false;
    ApplySize(OrchographicSize() + size);
}

void BattleCamera::SetOrhographicSize(float size) {
    isScaling = false;
    ApplySize(size);
}

void BattleCamera::SetOrhographicSize(float size, float duration) {
    isScaling = true;
    scalingElapsedTime = 0;
    scalingBeginSize = OrchographicSize();
    // Stored unclamped; ApplySize limits each step, so a target beyond a limit reaches that limit
    // before the duration is over.
    scalingEndSize = size;
    scalingDuration = duration;
}

bool BattleCamera::IsMaxOrthographicSize() const {
    return std::fabs(OrchographicSize() - maxOrthographicSize) <= 0.001f;
}

bool BattleCamera::IsMinOrthographicSize() const {
    return std::fabs(OrchographicSize() - minOrthographicSize) <= 0.001f;
}

void BattleCamera::Update() {
    if (!isScaling) return;
    scalingElapsedTime += engine::Time::deltaTime();
    // A zoom of no duration ends at once at its end size.
    float t = scalingDuration > 0 ? scalingElapsedTime / scalingDuration : 1.0f;
    ApplySize(engine::Mathf::Lerp(scalingBeginSize, scalingEndSize, t));
    if (t >= 1) isScaling = false;
}

}  // namespace game
