#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A camera looking along +z from its object's world position (cameras of this game are not
// turned). It draws nothing here; it carries what the game sets and reads: projection, viewport,
// depth, clear flags, culling mask, and the conversions between world, viewport and screen points.
// Screen points are pixels from the bottom-left corner of the device screen; viewport points are
// fractions of the camera's viewport; the z of a screen or viewport point is the distance in front
// of the camera.
class Camera : public Component {
    ENGINE_COMPONENT(Camera)

    bool orthographic = false;
    float orthographicSize = 5;  // half the visible height in world units
    float fieldOfView = 60;      // vertical, in degrees (perspective cameras)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  // drawing order: higher depths draw later, over lower ones
    Rect rect{0, 0, 1, 1};  // normalised viewport
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0};
    int cullingMask = -1;  // one bit per layer
    bool allowHDR = true;
    bool allowMSAA = true;

    // Width over height of the viewport in pixels, unless set.
    float aspect() const;
    void SetAspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_ = 0; }

    // The viewport in screen pixels (the normalised rect clipped to the screen).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // The first enabled camera of an active object tagged "MainCamera", or null.
    static Camera* main();
    // Every enabled camera of an active object, in scene order.
    static std::vector<Camera*> allCameras();

private:
    // Half the visible width and height at the given distance in front of the camera.
    Vector2 HalfExtents(float distance) const;
    float aspect_ = 0;
};

}  // namespace engine
