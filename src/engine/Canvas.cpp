/*
 * Sizes and places root canvases, lays out their trees, and tells which canvas, camera, sorting
 * and group settings apply to an object. The first canvas to wake brings up CanvasUpdater, whose
 * frame hook calls ForceUpdateCanvases; that walks down from the scene roots and drives the
 * topmost enabled canvas of each branch. The queries go the other way, climbing from an object
 * through its parents.
 */
#include "engine/Canvas.h"

#include <cmath>

#include "engine/Device.h"
#include "engine/Layout.h"
#include "engine/SortingLayer.h"
#include "engine/Transform.h"

namespace engine {
namespace {
bool IsLive(const Component* c) { return c->enabled() && c->gameObject()->activeInHierarchy(); }

Canvas* EnabledCanvasOn(const GameObject* g) {
    for (Canvas* c : g->GetComponents<Canvas>())
        if (c->enabled()) return c;
    return nullptr;
}

// Drives the rectangle of a root canvas from the screen or its camera.
void DriveRootCanvas(Canvas* canvas) {
    RectTransform* rt = canvas->rectTransform();
    if (!rt) return;
    // Done before the world-space return, so a world-space canvas gets its scale factor from the
    // scaler too.
    if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        const Device& d = Engine::Current().Get<Device>();
        canvas->scaleFactor = scaler->ScaleFactorFor(
            {static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)});
        canvas->referencePixelsPerUnit = scaler->referencePixelsPerUnit;
    }
    if (canvas->renderMode == RenderMode::WorldSpace) return;
    float factor = canvas->scaleFactor > 0 ? canvas->scaleFactor : 1.0f;
    Rect pixels = canvas->pixelRect();
    Vector3 center{pixels.x + pixels.width / 2, pixels.y + pixels.height / 2, 0};
    // Without a camera a world unit is a pixel: 1600 pixels at factor 2 become 800 canvas units
    // drawn at scale 2.
    float worldScale = factor;
    if (Camera* cam = canvas->eventCamera()) {
        Vector3 p = cam->transform()->position();
        center = {p.x, p.y, p.z + canvas->planeDistance};
        float viewHeight = cam->orthographic
                               ? 2 * cam->orthographicSize
                               : 2 * canvas->planeDistance *
                                     static_cast<float>(std::tan(cam->fieldOfView * 3.14159265358979323846 / 360.0));
        // Makes the rectangle fill the view's height. With orthographic size 5, 1000 pixels and
        // factor 2, the scale is 10 * 2 / 1000 = 0.02, and 500 canvas units * 0.02 are the 10
        // world units in view.
        worldScale = pixels.height > 0 ? viewHeight * factor / pixels.height : 1.0f;
    }
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {pixels.width / factor, pixels.height / factor};
    rt->localEulerAngles = {};
    // Dividing by the parent's scale cancels it, so the canvas ends at worldScale in the world; an
    // axis the parent scales to zero is left undivided.
    Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    rt->localScale = {parentScale.x != 0 ? worldScale / parentScale.x : worldScale,
                      parentScale.y != 0 ? worldScale / parentScale.y : worldScale,
                      parentScale.z != 0 ? worldScale / parentScale.z : worldScale};
    rt->SetPosition(center);
}

void UpdateTree(GameObject* g) {
    if (!g->activeInHierarchy()) return;
    if (Canvas* c = EnabledCanvasOn(g)) {
        DriveRootCanvas(c);
        if (RectTransform* rt = c->rectTransform()) LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
        // The walk ends at the first enabled canvas, so nested ones are never driven as roots.
        return;
    }
    std::vector<GameObject*> children;
    for (auto& ch : g->Children()) children.push_back(ch.get());
    for (GameObject* ch : children) UpdateTree(ch);
}
}  // namespace

void Canvas::Awake() { Engine::Current().Get<CanvasUpdater>(); }

std::string Canvas::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }
void Canvas::SetSortingLayerName(std::string_view name) { sortingLayerID = SortingLayer::NameToID(name); }

RectTransform* Canvas::rectTransform() const { return gameObject()->rectTransform(); }

Canvas* Canvas::Of(const GameObject* g) {
    for (; g; g = g->Parent())
        if (Canvas* c = EnabledCanvasOn(g)) return c;
    return nullptr;
}

// Looks only above this canvas: its own enabled state does not matter, and disabled canvases
// higher up do not count.
bool Canvas::isRootCanvas() const {
    const GameObject* p = gameObject()->Parent();
    return !p || !Of(p);
}

// The climb must end: a canvas that is not a root has an enabled canvas above it, so Of cannot
// return null here.
Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (!c->isRootCanvas()) c = Of(c->gameObject()->Parent());
    return const_cast<Canvas*>(c);
}

// A nested canvas with order 9 under a root with order 5 yields 5, or 9 if it overrides the
// sorting.
int Canvas::effectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    return Of(gameObject()->Parent())->effectiveSortingOrder();
}

int Canvas::effectiveSortingLayerID() const {
    if (isRootCanvas() || overrideSorting) return sortingLayerID;
    return Of(gameObject()->Parent())->effectiveSortingLayerID();
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* cam = root->worldCamera.Get();
    // A camera-mode canvas whose camera is missing, disabled or inactive falls back to overlay
    // behaviour, so pixelRect and the driving above use the whole screen. A world-space canvas
    // gets its camera unchecked, and it may be null.
    if (root->renderMode == RenderMode::ScreenSpaceCamera && (!cam || !IsLive(cam))) return nullptr;
    return cam;
}

Rect Canvas::pixelRect() const {
    if (Camera* cam = eventCamera()) return cam->pixelRect();
    const Device& d = Engine::Current().Get<Device>();
    return {0, 0, static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)};
}

void Canvas::ForceUpdateCanvases() {
    Engine& e = Engine::Current();
    for (Scene* s : e.AllScenes())
        for (GameObject* root : s->GetRootGameObjects()) UpdateTree(root);
}

bool CanvasGroup::AllowsInteraction(const GameObject* g) {
    for (; g; g = g->Parent())
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            // Tested before ignoreParentGroups, so a group that ignores its parents can still
            // refuse for itself.
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    return true;
}

float CanvasGroup::CombinedAlpha(const GameObject* g) {
    float a = 1;
    for (; g; g = g->Parent())
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            a *= group->alpha;
            // Returns after multiplying, so the group's own alpha counts: 0.5 under a parent of
            // 0.5 gives 0.25, but 0.5 when the lower group ignores its parents.
            if (group->ignoreParentGroups) return a;
        }
    return a;
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float rx = screen.x / referenceResolution.x, ry = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        // On 1600x600 with reference 800x600 the ratios are 2 and 1. Expand takes 1, so the canvas
        // is never smaller than the reference on either side; Shrink takes 2, so it is never
        // larger.
        case ScreenMatchMode::Expand: return std::min(rx, ry);
        case ScreenMatchMode::Shrink: return std::max(rx, ry);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Weighted in log space, so that doubling one side and halving the other cancel out.
            float lw = std::log2(rx), lh = std::log2(ry);
            // For the same ratios the logs are 1 and 0; a match of 0.5 gives 2^0.5, about 1.41.
            float m = Mathf::Clamp01(matchWidthOrHeight);
            return std::exp2(lw + (lh - lw) * m);
        }
    }
}

CanvasUpdater::CanvasUpdater(Engine& engine)
    : engine_(engine), hook_(engine.AddFrameHook(FramePhase::PostLateUpdate, [] { Canvas::ForceUpdateCanvases(); })) {}

CanvasUpdater::~CanvasUpdater() { engine_.RemoveFrameHook(hook_); }

}  // namespace engine
