#pragma once
#include "engine/Math.h"

namespace engine {

class RectTransform;
class GameObject;

// Where content sits inside its rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Inner margins of a layout group, in canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    constexpr RectOffset() = default;
    constexpr RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}
    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

// What a component on a UI object tells the layout about the object's size. Sizes below 0 mean
// "no opinion"; among the elements of one object the one with the highest priority that has an
// opinion wins (the largest value on a tie).
struct ILayoutElement {
    virtual ~ILayoutElement() = default;
    // Called children first, before the sizes are read: horizontal, then (after the widths have
    // been set) vertical.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

// A component that sets rectangles: its children's (layout groups) or its own (self controllers).
// Called parents first: horizontal, then vertical.
struct ILayoutController {
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
// A controller of its own rectangle; on one object it runs before the controllers of children.
struct ILayoutSelfController : ILayoutController {};

// An object whose layout component asks to be left out of its parent's layout group.
struct ILayoutIgnorer {
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

// The combined layout sizes of a rectangle's object. Axis 0 is horizontal, 1 vertical.
struct LayoutUtility {
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
    static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
    static float GetFlexibleWidth(const RectTransform* r) { return GetFlexibleSize(r, 0); }
    static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
    static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
    static float GetFlexibleHeight(const RectTransform* r) { return GetFlexibleSize(r, 1); }
    // True when a layout component of the object asks to be left out of layout groups.
    static bool IgnoresLayout(const GameObject* g);
};

// Layout runs for every canvas at each canvas update (after LateUpdate, before pointer input, and
// on Canvas::ForceUpdateCanvases), so a rectangle that a layout group or fitter drives always
// follows its layout by the end of the frame.
struct LayoutRebuilder {
    // Lays out the rectangle's subtree now.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Asks for the rectangle to be laid out at the next canvas update (which lays out every
    // canvas); a rectangle outside every canvas is laid out now.
    static void MarkLayoutForRebuild(RectTransform* rect);
};

}  // namespace engine
