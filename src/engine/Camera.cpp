/*
 * Converts points between world, viewport and screen for a camera looking along +z, and finds the
 * enabled cameras. Viewport space is the middle step: pixelRect ties it to screen pixels and
 * HalfExtents to world units. Both are worked out afresh on each call, so a changed screen size or
 * field counts at once.
 */
#include "engine/Camera.h"

#include <cmath>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Transform.h"

namespace engine {

Rect Camera::pixelRect() const {
    const Device& d = Engine::Current().Get<Device>();
    float w = static_cast<float>(d.screenWidth), h = static_cast<float>(d.screenHeight);
    // Clamps the edges, not the size: x = -0.25 with width 1 keeps 0 to 0.75, which is 600 of 800
    // pixels.
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.0f;
}

Vector2 Camera::HalfExtents(float distance) const {
    // Dividing by 360 halves the angle as it turns to radians: 60 degrees at distance 10 gives 10
    // * tan(30°), about 5.77. An orthographic view ignores the distance.
    float halfH = orthographic ? orthographicSize
                               : distance * static_cast<float>(std::tan(fieldOfView * 3.14159265358979323846 / 360.0));
    return {halfH * aspect(), halfH};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 p = transform()->position();
    float d = world.z - p.z;
    Vector2 half = HalfExtents(d);
    // With a half width of 5, a point 2.5 to the right lands at 2.5 / 10 + 0.5 = 0.75. A zero
    // extent, as in a perspective camera's own plane, yields the centre instead of a division by
    // zero.
    float vx = half.x != 0 ? (world.x - p.x) / (2 * half.x) + 0.5f : 0.5f;
    float vy = half.y != 0 ? (world.y - p.y) / (2 * half.y) + 0.5f : 0.5f;
    return {vx, vy, d};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector3 p = transform()->position();
    Vector2 half = HalfExtents(viewport.z);
    return {p.x + (viewport.x - 0.5f) * 2 * half.x, p.y + (viewport.y - 0.5f) * 2 * half.y, p.z + viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = pixelRect();
    return {r.width != 0 ? (screen.x - r.x) / r.width : 0, r.height != 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Camera* Camera::main() {
    for (Camera* c : Engine::Current().FindObjectsOfType<Camera>())
        if (c->enabled() && c->gameObject()->tag == "MainCamera") return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Engine::Current().FindObjectsOfType<Camera>())
        if (c->enabled()) out.push_back(c);
    return out;
}

}  // namespace engine
