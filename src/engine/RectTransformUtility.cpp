/*
 * Maps screen points onto the plane of a UI rectangle and back. A hit test runs through the whole
 * chain: screen point to world point at the rectangle's z, then to local space, then a test
 * against the local rect.
 */
#include "engine/RectTransformUtility.h"

#include "engine/Camera.h"
#include "engine/Transform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector3& worldPoint) {
    if (!rect) return false;
    float planeZ = rect->position().z;
    if (!cam) {
        worldPoint = {screenPoint.x, screenPoint.y, planeZ};
        return true;
    }
    // Depth along z: a camera at -10 and a rectangle at 0 give 10.
    float distance = planeZ - cam->transform()->position().z;
    if (!cam->orthographic && distance <= 0) return false;
    worldPoint = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, distance});
    // Puts the point exactly on the plane, whatever rounding the camera's conversion left.
    worldPoint.z = planeZ;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector2& localPoint) {
    Vector3 world;
    // On failure localPoint is left as the caller had it.
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
    Vector3 local = rect->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 worldPoint) {
    if (!cam) return {worldPoint.x, worldPoint.y};
    Vector3 s = cam->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* cam) {
    Vector2 local;
    // The order matters: a null rect fails the first test, so the second does not dereference it
    // or read an unset local.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local) && rect->rect().Contains(local);
}

}  // namespace engine
