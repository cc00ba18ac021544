#pragma once
#include "battle/engine/Range.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {
class RectTransform;
}

namespace game {

// The side view of the battle through one orthographic camera: the view's horizontal position stays
// within the travel edges of the field, the zoom stays between the closest size and the farthest
// (which shows the whole travel unless the authored range stops earlier), the anchor height stays at
// the pivot's place of the view at every zoom, and timed zooms run in real frame time (a paused
// battle does not stop them). Unusable until Setup.
class BattleCamera : public engine::Component {
    ENGINE_COMPONENT(BattleCamera)

    // Authored on the camera's template.
    float zoomPivotY = 0.5f;               // 0 bottom .. 1 top of the view
    float zoomAnchorWorldPositionY = 0;    // the world height kept at the pivot
    Range orthographicSizeRange{1, 10};    // the allowed zoom range

    void Setup(float leftEdgeWorldPosition, float rightEdgeWorldPosition);
    // Draws the battle only inside the rectangle (the safe area): the camera's viewport becomes the
    // rectangle's place on the screen.
    void AdjustReferenceRect(const engine::RectTransform* referenceRect);
    void ApplyPosition();

    void ScrollBy(float x);
    void ScrollTo(float x);

    // Immediate zooms, clamped to [min, max]; each cancels a running timed zoom.
    void AddOrhographicSize(float size);
    void SetOrhographicSize(float size);
    // A timed zoom from the current size to `size` over `duration` seconds of frame time.
    void SetOrhographicSize(float size, float duration);
    void SetMaxOrhographicSize() { SetOrhographicSize(maxOrthographicSize); }
    void SetMaxOrhographicSize(float duration) { SetOrhographicSize(maxOrthographicSize, duration); }
    void SetMinOrhographicSize() { SetOrhographicSize(minOrthographicSize); }
    void SetMinOrhographicSize(float duration) { SetOrhographicSize(minOrthographicSize, duration); }
    // Within 0.001 of that limit.
    bool IsMaxOrthographicSize() const;
    bool IsMinOrthographicSize() const;

    float OrchographicSize() const;
    bool HasSetup() const { return hasSetup; }
    float LeftEdge() const { return leftEdge; }
    float RightEdge() const { return rightEdge; }
    float MinOrthographicSize() const { return minOrthographicSize; }
    float MaxOrthographicSize() const { return maxOrthographicSize; }
    float ZoomPivotY() const { return zoomPivotY; }
    void SetZoomPivotY(float value) { zoomPivotY = value; }
    bool IsScaling() const { return isScaling; }
    bool ContainsLeftEdge() const { return containsLeftEdge; }
    bool ContainsRightEdge() const { return containsRightEdge; }
    engine::Vector3 CameraPosition() const { return cameraPosition; }
    engine::Camera* Camera() const;

    engine::Event<> OnOrthographicSizeChanged;

protected:
    // Advances a timed zoom.
    void Update() override;

private:
    void ApplySize(float size);

    bool hasSetup = false;
    engine::Ref<engine::Camera> camera;
    engine::Vector3 cameraPosition;
    float leftEdge = 0;
    float rightEdge = 0;
    float minOrthographicSize = 0;
    float maxOrthographicSize = 0;
    bool isScaling = false;
    bool containsLeftEdge = false;
    bool containsRightEdge = false;
    float scalingElapsedTime = 0;
    float scalingBeginSize = 0;
    float scalingEndSize = 0;
    float scalingDuration = 0;
};

}  // namespace game
