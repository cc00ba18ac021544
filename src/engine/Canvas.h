#pragma once
#include <string>
#include <string_view>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Math.h"

namespace engine {

class RectTransform;

enum class RenderMode {
    ScreenSpaceOverlay,  // drawn over everything, in screen pixels
    ScreenSpaceCamera,   // drawn by its world camera, at planeDistance in front of it
    WorldSpace,          // a rectangle in the world, placed like any object
};

// The root of a UI tree. A canvas that has no enabled canvas above it is a root canvas: its
// rectangle is driven by the screen (overlay) or by its camera's view (camera mode), sized in
// canvas units of screen pixels / scaleFactor. Canvases draw, and take touches, in the order of
// their sorting layer and then their sorting order; a nested canvas sorts with its root canvas
// unless it overrides the sorting.
class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;
    int sortingLayerID = 0;
    bool overrideSorting = false;
    float scaleFactor = 1;
    float referencePixelsPerUnit = 100;

    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The order and layer this canvas really draws with (its own for a root or overriding canvas,
    // otherwise those of the canvas above it).
    int effectiveSortingOrder() const;
    int effectiveSortingLayerID() const;
    // The camera through which pointer positions are seen on this canvas: null for overlay canvases
    // (and camera-mode canvases without a camera), where world units are screen pixels.
    Camera* eventCamera() const;
    // The part of the screen the canvas covers, in pixels.
    Rect pixelRect() const;

    // The nearest enabled canvas on the object or above it; null when there is none.
    static Canvas* Of(const GameObject* g);

    // Sizes and places every root canvas and lays out every UI tree now (the engine also does it
    // after LateUpdate every frame, and before pointer input is dispatched).
    static void ForceUpdateCanvases();

protected:
    void Awake() override;
};

// Something on a UI object that can refuse pointer hits at a point for the graphics under it.
struct ICanvasRaycastFilter {
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

// Fades, disables and hides from touches a whole UI subtree.
class CanvasGroup : public Component, public ICanvasRaycastFilter {
    ENGINE_COMPONENT(CanvasGroup)

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    bool IsRaycastLocationValid(Vector2, const Camera*) const override { return blocksRaycasts; }

    // Whether the groups on and above the object let its controls be used (stopping at a group that
    // ignores its parents).
    static bool AllowsInteraction(const GameObject* g);
    // The product of the alphas of the groups on and above the object, the same way.
    static float CombinedAlpha(const GameObject* g);
};

// Sets the scale factor of the root canvas on its object from the screen size.
class CanvasScaler : public Component {
    ENGINE_COMPONENT(CanvasScaler)

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;  // constant pixel size
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0 matches the width, 1 the height
    float referencePixelsPerUnit = 100;

    // The scale factor for a screen of the given size.
    float ScaleFactorFor(Vector2 screenSize) const;
};

// Runs the canvas update after LateUpdate each frame. Made with the first canvas.
class CanvasUpdater : public Service {
public:
    explicit CanvasUpdater(Engine& engine);
    ~CanvasUpdater() override;

private:
    Engine& engine_;
    int hook_;
};

}  // namespace engine
