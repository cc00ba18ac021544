#pragma once
#include "engine/Math.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen points and UI rectangles. A null camera stands for a screen-space
// overlay canvas, whose world units are screen pixels. Rectangles are taken to lie in a plane
// facing the camera (UI objects are only turned about z).
struct RectTransformUtility {
    // The point of the rectangle's plane under a screen point; false when the plane is behind a
    // perspective camera.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector3& worldPoint);
    // The same in the rectangle's local space (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector2& localPoint);
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* cam);
};

}  // namespace engine
