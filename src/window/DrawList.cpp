/*
 * Flattens the active scene into a list of screen-space items in painting order, where later items
 * lie over earlier ones. Cameras are taken by rising depth; each adds its clear, then the world
 * renderers it sees, then the canvases bound to it. Canvases without a camera come last, over
 * everything else. The helpers below turn one graphic or renderer into at most one item, and the
 * canvas walk hands its clip rectangle down the hierarchy. Nothing is drawn here, and the scene is
 * only read.
 */
#include "window/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Rendering.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/SortingLayer.h"
#include "engine/Transform.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// The screen rectangle covering four world corners seen through a camera (null: overlay, world
// units are pixels).
Rect ScreenBounds(const Vector3 corners[4], const Camera* camera) {
    // The limits start inside out, so the first corner replaces all four. The result is upright
    // even for a rotated rectangle: it encloses the corners.
    float xMin = std::numeric_limits<float>::max(), yMin = xMin;
    float xMax = std::numeric_limits<float>::lowest(), yMax = xMax;
    for (int i = 0; i < 4; ++i) {
        Vector3 p = camera ? camera->WorldToScreenPoint(corners[i]) : corners[i];
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

Rect ScreenRectOf(const RectTransform* rt, const Camera* camera) {
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    return ScreenBounds(corners, camera);
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet get a size of zero, not a negative one: x ranges 0..10 and
    // 20..30 give x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The point where a ray from `c` (inside or on the edge of `r`) along angle `a` leaves the rectangle.
Vector2 RayToEdge(const Rect& r, Vector2 c, float a) {
    float dx = std::cos(a), dy = std::sin(a);
    float t = std::numeric_limits<float>::max();
    // Only the sides the ray heads for are tried, and the nearest wins; the 1e-6 limits keep a
    // nearly parallel side from causing a division by almost zero. From the middle of a 10 by 10
    // rectangle, angle 0 gives t = 5 and the point (10, 5).
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dy);
    if (t == std::numeric_limits<float>::max()) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}

// The filled part of a radially filled image as a fan: the centre, then points along the edge.
std::vector<Vector2> RadialFan(const Rect& r, const Image& image) {
    const float amount = image.fillAmount();
    Vector2 centre = r.center();
    // These defaults serve Radial360, which keeps the rectangle's middle and the full turn; the
    // other methods replace all three values.
    float start = 0, sweep = 2 * kPi;
    const int origin = image.fillOrigin;
    switch (image.fillMethod) {
        case Image::FillMethod::Radial360: {
            // Origins: bottom, right, top, left.
            static constexpr float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
            // The mask keeps the index within the table whatever the origin holds: 5 reads entry
            // 1.
            start = starts[origin & 3];
            break;
        }
        case Image::FillMethod::Radial180: {
            // Origins: bottom, left, top, right; the centre sits on that edge.
            static constexpr float starts[4] = {kPi, kPi / 2, 0, -kPi / 2};
            const Vector2 centres[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y},
                                        {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
            centre = centres[origin & 3];
            // The starts are those of a clockwise fill. For the bottom origin the angle begins at
            // pi, pointing left, and falls through straight up to 0, pointing right.
            start = starts[origin & 3];
            sweep = kPi;
            break;
        }
        default: {
            // Radial90 origins: bottom-left, top-left, top-right, bottom-right corners.
            static constexpr float starts[4] = {kPi / 2, 0, -kPi / 2, kPi};
            const Vector2 centres[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()},
                                        {r.xMax(), r.yMin()}};
            centre = centres[origin & 3];
            // Again the clockwise start: from the bottom-left corner the angle falls from pi / 2,
            // straight up, to 0, straight right.
            start = starts[origin & 3];
            sweep = kPi / 2;
            break;
        }
    }
    // Clockwise fills turn the other way round from the origin.
    const float direction = image.fillClockwise ? -1.0f : 1.0f;
    // Example for the bottom-left corner: the start moves from pi / 2 to 0, and a half fill then
    // runs up to pi / 4. Radial360 needs no shift, because its sweep begins and ends at the same
    // angle.
    if (image.fillMethod == Image::FillMethod::Radial180 || image.fillMethod == Image::FillMethod::Radial90)
        if (!image.fillClockwise) start -= sweep;  // counter-clockwise fills start at the far edge
    const float end = start + direction * sweep * amount;
    // The density is 48 steps per full turn, with at least 2. A half-filled Radial360 takes 24
    // steps, which makes 25 edge points after the centre; a Radial90 at 0.1 works out at 1.2 and
    // takes 2.
    const int steps = std::max(2, static_cast<int>(std::ceil(48 * amount * sweep / (2 * kPi))));
    std::vector<Vector2> points{centre};
    for (int i = 0; i <= steps; ++i) {
        float a = start + (end - start) * static_cast<float>(i) / static_cast<float>(steps);
        points.push_back(RayToEdge(r, centre, a));
    }
    return points;
}

// Shrinks the rectangle of a linearly filled image to its filled part.
Rect LinearFill(Rect r, const Image& image) {
    const float amount = image.fillAmount();
    if (image.fillMethod == Image::FillMethod::Horizontal) {
        float w = r.width * amount;
        // Origin 1 keeps the far edge in place, so x must move while r still has its full width,
        // on which xMax depends. For x from 0 to 100 and an amount of 0.25, w is 25 and x becomes
        // 75.
        if (image.fillOrigin == 1) r.x = r.xMax() - w;
        r.width = w;
    } else {
        float h = r.height * amount;
        if (image.fillOrigin == 1) r.y = r.yMax() - h;
        r.height = h;
    }
    return r;
}

bool HasLabel(const GameObject* g) {
    // A disabled or empty text does not count as a label, so such a control still gets a name.
    for (const Text* t : g->GetComponentsInChildren<Text>())
        if (t->enabled() && !t->text.empty()) return true;
    return false;
}

// The name a person needs beside a bare box: a control without a label shows what it is.
std::string BoxName(const Graphic& graphic) {
    const GameObject* g = graphic.gameObject();
    const Selectable* control = g->GetComponent<Selectable>();
    if (!control || HasLabel(g)) return {};
    // The sprite's name is preferred; the object's name serves when there is no sprite or the
    // sprite is unnamed.
    if (const auto* image = dynamic_cast<const Image*>(&graphic); image && image->sprite && !image->sprite->name.empty())
        return image->sprite->name;
    return g->name;
}

Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// The clip in force at one point of the hierarchy; rect has a meaning only while on is set.
struct Clip {
    bool on = false;
    Rect rect;
};

void AddGraphic(const Graphic& graphic, const Camera* camera, const Clip& clip, std::vector<DrawItem>& out) {
    if (!graphic.isActiveAndEnabled()) return;
    const RectTransform* rt = graphic.rectTransform();
    if (!rt) return;
    const float alpha = CanvasGroup::CombinedAlpha(graphic.gameObject());
    // The graphic's own alpha and that of its canvas groups multiply, so either one at zero drops
    // the item.
    if (graphic.color.a * alpha <= 0) return;
    DrawItem item;
    item.rect = ScreenRectOf(rt, camera);
    item.color = Faded(graphic.color, alpha);
    item.clipped = clip.on;
    item.clip = clip.rect;
    item.object = graphic.gameObject()->name;
    if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        item.kind = DrawItem::Kind::Text;
        item.text = text->GetParsedText();
        if (item.text.empty()) return;
        const float localHeight = rt->rect().height;
        // Converts the font size from local units to pixels: a rectangle 50 units high that covers
        // 100 pixels gives scale 2, and size 20 becomes 40. A rectangle without height keeps the
        // size as it is, which avoids dividing by zero.
        const float scale = localHeight > 0 ? item.rect.height / localHeight : 1.0f;
        item.fontSize = text->fontSize * scale;
        item.alignment = text->alignment;
        out.push_back(std::move(item));
        return;
    }
    item.kind = DrawItem::Kind::Box;
    if (const auto* image = dynamic_cast<const Image*>(&graphic); image && image->type == Image::Type::Filled) {
        if (image->fillAmount() <= 0) return;
        // Linear fills stay boxes and just shrink. A radial fill becomes a polygon only while it
        // is partial; at 1 the plain box already covers it.
        if (image->fillMethod == Image::FillMethod::Horizontal || image->fillMethod == Image::FillMethod::Vertical) {
            item.rect = LinearFill(item.rect, *image);
        } else if (image->fillAmount() < 1) {
            item.kind = DrawItem::Kind::Polygon;
            item.points = RadialFan(item.rect, *image);
        }
    }
    // Polygons carry no name; this waits until the kind is settled.
    if (item.kind == DrawItem::Kind::Box) item.text = BoxName(graphic);
    out.push_back(std::move(item));
}

// The graphics a canvas draws, in hierarchy order, without nested enabled canvases (they draw on
// their own); a scroll view clips what lies under it to its viewport.
void CollectCanvas(const GameObject* g, const Canvas* canvas, const Camera* camera, Clip clip, bool isRoot,
                   std::vector<DrawItem>& out) {
    if (!g->activeInHierarchy()) return;
    // BuildDrawList starts a separate walk at each enabled canvas, so going on into a nested one
    // would draw its graphics twice. The root is exempt, or the walk would have nothing to draw if
    // it held a second enabled canvas.
    if (!isRoot)
        for (const Canvas* c : g->GetComponents<Canvas>())
            if (c->enabled() && c != canvas) return;
    // An object's graphics are added before those of its children, so the children lie over it.
    // They also still use the clip from above: a scroll view's own frame is not cut to its
    // viewport.
    for (const Graphic* graphic : g->GetComponents<Graphic>()) AddGraphic(*graphic, camera, clip, out);
    if (const ScrollRect* scroll = g->GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
        // A scroll view without a viewport clips to its own rectangle.
        const RectTransform* view = scroll->viewport.Get() ? scroll->viewport.Get() : g->rectTransform();
        if (view) {
            Rect r = ScreenRectOf(view, camera);
            // Inside another scroll view only the overlap of both viewports remains.
            clip.rect = clip.on ? Intersect(clip.rect, r) : r;
            clip.on = true;
        }
    }
    // The clip is passed by value, so a scroll view affects its descendants but not its siblings.
    for (const auto& child : g->Children()) CollectCanvas(child.get(), canvas, camera, clip, false, out);
}

// A renderer of the world: a sprite's rectangle, or a marker for a mesh (a figure of the battle).
void AddRenderer(const Renderer& renderer, const Camera& camera, std::vector<DrawItem>& out) {
    const GameObject* g = renderer.gameObject();
    const Transform* t = g->transform();
    const Vector3 p = t->position();
    const Vector3 s = t->lossyScale();
    DrawItem item;
    item.object = g->name;
    // The marker for a mesh, in world units: with the pivot at the bottom middle it stands on the
    // object's position. At the origin with scale 1 it spans x from -0.3 to 0.3 and y from 0 to
    // 1.2.
    Vector2 size{0.6f, 1.2f};
    Vector2 pivot{0.5f, 0.0f};
    Color color{0.85f, 0.85f, 0.9f, 1};
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer)) {
        size = sprite->size;
        if (sprite->sprite) {
            const Sprite& sp = *sprite->sprite;
            // A size of exactly one by one counts as not set, and the sprite's natural size is
            // used: 200 pixels at 100 per unit make 2 units. A scale on the transform still
            // applies afterwards.
            if (sprite->size == Vector2::one() && sp.pixelsPerUnit > 0)
                size = {sp.rect.width / sp.pixelsPerUnit, sp.rect.height / sp.pixelsPerUnit};
            pivot = sp.pivot;
        } else {
            pivot = {0.5f, 0.5f};
        }
        color = sprite->color;
    } else {
        // A mesh object named "Figure" is labelled with its parent's name, when it has a parent.
        item.text = g->Parent() && g->name == "Figure" ? g->Parent()->name : g->name;
    }
    if (color.a <= 0) return;
    // A mirrored object has a negative scale; the absolute value keeps its width and height
    // positive.
    const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    const Vector3 corners[4] = {{p.x - w * pivot.x, p.y - h * pivot.y, p.z},
                                {p.x - w * pivot.x, p.y + h * (1 - pivot.y), p.z},
                                {p.x + w * (1 - pivot.x), p.y + h * (1 - pivot.y), p.z},
                                {p.x + w * (1 - pivot.x), p.y - h * pivot.y, p.z}};
    item.kind = DrawItem::Kind::Box;
    item.rect = ScreenBounds(corners, &camera);
    item.color = color;
    out.push_back(std::move(item));
}

// One active canvas with its sort keys, read once before sorting; index is its place in the search
// result and settles ties.
struct SortedCanvas {
    Canvas* canvas;
    Camera* camera;
    int layer;
    int order;
    size_t index;
};

}  // namespace

Rect ScreenRectOf(const GameObject* uiObject) {
    const RectTransform* rt = uiObject ? uiObject->rectTransform() : nullptr;
    if (!rt) return {};
    const Canvas* canvas = Canvas::Of(uiObject);
    // Uses the same camera as the draw list, so the rectangle matches the item drawn for the
    // object. A null object or one without a RectTransform gives an empty rectangle.
    return ScreenRectOf(rt, canvas ? canvas->eventCamera() : nullptr);
}

std::vector<DrawItem> BuildDrawList(Engine& engine) {
    std::vector<DrawItem> out;
    std::vector<Camera*> cameras;
    for (Camera* c : engine.FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    // Cameras of equal depth keep the order in which they were found.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    std::vector<SortedCanvas> canvases;
    size_t index = 0;
    for (Canvas* c : engine.FindObjectsOfType<Canvas>()) {
        if (!c->isActiveAndEnabled()) continue;
        // Layers are compared by their sorting value, not by their ID, which need not follow the
        // drawing order.
        canvases.push_back({c, c->eventCamera(), SortingLayer::GetLayerValueFromID(c->effectiveSortingLayerID()),
                            c->effectiveSortingOrder(), index++});
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const SortedCanvas& a, const SortedCanvas& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });
    // Draws, in sorted order, the canvases whose camera is exactly the given one; null picks the
    // overlay canvases. A canvas bound to a camera that is not active matches no call and adds
    // nothing.
    auto drawCanvases = [&](const Camera* camera) {
        for (const SortedCanvas& c : canvases)
            if (c.camera == camera) CollectCanvas(c.canvas->gameObject(), c.canvas, camera, {}, true, out);
    };

    std::vector<Renderer*> renderers;
    for (Renderer* r : engine.FindObjectsOfType<Renderer>())
        if (r->isActiveAndEnabled() && (dynamic_cast<SpriteRenderer*>(r) || dynamic_cast<MeshRenderer*>(r)))
            renderers.push_back(r);
    std::stable_sort(renderers.begin(), renderers.end(), [](const Renderer* a, const Renderer* b) {
        int la = SortingLayer::GetLayerValueFromID(a->sortingLayerID);
        int lb = SortingLayer::GetLayerValueFromID(b->sortingLayerID);
        if (la != lb) return la < lb;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Farther first: the cameras look along +z.
        return a->transform()->position().z > b->transform()->position().z;
    });

    for (const Camera* camera : cameras) {
        const Rect view = camera->pixelRect();
        // With other clear flags no item is added, so what cameras of lower depth drew stays
        // visible.
        if (camera->clearFlags == CameraClearFlags::SolidColor || camera->clearFlags == CameraClearFlags::Skybox) {
            DrawItem clear;
            clear.kind = DrawItem::Kind::Clear;
            clear.rect = view;
            clear.color = camera->backgroundColor;
            // The clear is made opaque whatever alpha the background colour has.
            clear.color.a = 1;
            clear.object = camera->gameObject()->name;
            out.push_back(std::move(clear));
        }
        for (const Renderer* r : renderers) {
            // The mask has one bit per layer: layer 5 is tested with 1 << 5, which is 32. The & 31
            // keeps the shift within the width of the mask.
            if (!(camera->cullingMask & (1 << (r->gameObject()->layer & 31)))) continue;
            if (Canvas::Of(r->gameObject())) continue;
            // AddRenderer may add nothing, for instance for a fully transparent sprite, so the
            // loop runs from the old end of the list and clips just what was added to the camera's
            // view.
            const size_t first = out.size();
            AddRenderer(*r, *camera, out);
            for (size_t i = first; i < out.size(); ++i) {
                out[i].clipped = true;
                out[i].clip = view;
            }
        }
        drawCanvases(camera);
    }
    drawCanvases(nullptr);
    return out;
}

}  // namespace engine
