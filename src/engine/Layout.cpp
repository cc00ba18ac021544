/*
 * Sizes and places UI rectangles in four passes over a subtree's active objects: horizontal
 * inputs, horizontal placement, then the same pair for vertical. Input passes run children first,
 * so a group can sum sizes its children have already worked out; placement passes run parents
 * first, so a group divides a rectangle that is already final. LayoutUtility merges the sizes
 * reported by one object's components into a single answer per axis. Groups gather their children
 * in the horizontal input pass and keep totals per axis, and the later passes depend on both, so
 * the order of the passes must not change.
 */
#include "engine/Layout.h"

#include <climits>
#include <cmath>
#include <functional>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/Transform.h"

namespace engine {
namespace {
bool Live(const Component* c) { return c->enabled() && c->gameObject()->activeInHierarchy(); }

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }

// Picks one size from all live layout elements of the object. With 50 at priority 0 and 30 at
// priority 1 the result is 30, since priority beats size. A null rect gives 0, while an object
// without an opinion gives defaultValue.
float LayoutProperty(const RectTransform* rect, const std::function<float(const ILayoutElement&)>& get,
                     float defaultValue) {
    if (!rect) return 0;
    float result = defaultValue;
    int maxPriority = INT_MIN;
    for (Component* c : rect->gameObject()->GetComponents<Component>()) {
        auto* e = dynamic_cast<const ILayoutElement*>(c);
        if (!e || !Live(c)) continue;
        int priority = e->layoutPriority();
        if (priority < maxPriority) continue;
        float value = get(*e);
        // This test comes before maxPriority is raised, so an element without an opinion can't
        // hide a lower one: -1 at priority 1 leaves 50 at priority 0 in force.
        if (value < 0) continue;
        if (priority > maxPriority) {
            result = value;
            maxPriority = priority;
        } else if (value > result) {
            result = value;
        }
    }
    return result;
}

// Lists parents before their children, which lets one list serve both directions: forwards for
// placement, backwards for inputs. An inactive object cuts off its whole subtree.
void CollectActive(GameObject* g, std::vector<GameObject*>& out) {
    if (!g->activeInHierarchy()) return;
    out.push_back(g);
    for (auto& ch : g->Children()) CollectActive(ch.get(), out);
}

template <class I>
std::vector<I*> LiveOf(GameObject* g) {
    std::vector<I*> out;
    for (Component* c : g->GetComponents<Component>())
        if (auto* i = dynamic_cast<I*>(c); i && Live(c)) out.push_back(i);
    return out;
}

// Walks parents first, because a nested group reads the rectangle that its parent's group has just
// set.
void SetControllers(const std::vector<GameObject*>& order, bool horizontal) {
    for (GameObject* g : order) {
        if (!g->rectTransform()) continue;
        auto controllers = LiveOf<ILayoutController>(g);
        // Own size first, then the children.
        for (auto* c : controllers)
            if (dynamic_cast<ILayoutSelfController*>(c)) horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
        // A group on the same object divides its own rectangle, so a fitter must have resized that
        // rectangle before this loop runs.
        for (auto* c : controllers)
            if (!dynamic_cast<ILayoutSelfController*>(c)) horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    }
}

// Walks the list backwards so that a nested group has stored its totals before its parent asks for
// them through LayoutUtility.
void CalculateInputs(const std::vector<GameObject*>& order, bool horizontal) {
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (!(*it)->rectTransform()) continue;
        for (auto* e : LiveOf<ILayoutElement>(*it))
            horizontal ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
    }
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

// Minimum and preferred size are resolved separately and may come from different components.
// Taking the larger keeps preferred from falling below minimum: 80 and 50 give 80.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    if (axis == 0)
        return std::max(LayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0),
                        LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0));
    return std::max(LayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0),
                    LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

// One live component asking is enough; a disabled one has no say.
bool LayoutUtility::IgnoresLayout(const GameObject* g) {
    for (Component* c : g->GetComponents<Component>())
        if (auto* i = dynamic_cast<const ILayoutIgnorer*>(c); i && Live(c) && i->ignoreLayout()) return true;
    return false;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    std::vector<GameObject*> order;
    // The list is built once and shared by all four passes. An inactive root gives an empty list,
    // and nothing is laid out.
    CollectActive(root->gameObject(), order);
    CalculateInputs(order, true);
    SetControllers(order, true);
    // Heights may depend on widths, as a flexible grid counts its rows from the final width, so
    // this pass has to follow the horizontal placement.
    CalculateInputs(order, false);
    SetControllers(order, false);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect) return;
    if (!Canvas::Of(rect->gameObject())) ForceRebuildLayoutImmediate(rect);
}

// ---- layout groups

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Rebuilt on each horizontal input pass, in child order. The vertical input pass and both
    // placement passes reuse this list without checking the children again.
    rectChildren_.clear();
    for (auto& ch : gameObject()->Children()) {
        if (!ch->activeInHierarchy()) continue;
        RectTransform* rt = ch->rectTransform();
        if (!rt || LayoutUtility::IgnoresLayout(ch.get())) continue;
        rectChildren_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // The anchors are numbered row by row, three to a row. MiddleRight is 5: 5 % 3 = 2 gives 1.0
    // across, and 5 / 3 = 1 gives 0.5 down.
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Gives the distance from the left or top edge to the start of the content. With width 200,
// padding 10 on both sides, content 100 and centre alignment, the surplus is 80 and the start 10 +
// 40 = 50. A negative surplus moves centred content back, so it overflows on both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = At(rectTransform()->rect().size(), axis);
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// Pins both anchors to the parent's top left corner, so sizeDelta is the size itself and
// anchoredPosition runs from that corner to the pivot. Since y points up, vertical positions are
// negated: pos 20, size 100, pivot 0.5 and scale 1 give 70 on x and -70 on y.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scale) {
    child->anchorMin = {0, 1};
    child->anchorMax = {0, 1};
    At(child->sizeDelta, axis) = size;
    At(child->anchoredPosition, axis) =
        axis == 0 ? pos + size * child->pivot.x * scale : -pos - size * (1 - child->pivot.y) * scale;
}

void LayoutGroup::SetChildAlongAxisKeepSize(RectTransform* child, int axis, float pos, float scale) {
    SetChildAlongAxis(child, axis, pos, At(child->sizeDelta, axis), scale);
}

// Without size control the child's current size serves as both minimum and preferred, so
// interpolating between them later returns that same size.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = At(child->sizeDelta, axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Each child gets at least one share of the surplus. For a child whose size isn't controlled
    // this widens only its cell, not the child.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the line of children: axis 1 for a row, axis 0 for a column.
    bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            float s = At(child->localScale, axis);
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            // Across the line the children lie side by side, so the largest one decides the total
            // instead of the sum.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds spacing after each child, so the last one is taken back. Children of 30 and 50
    // with spacing 10 and padding 20 give 20 + 40 + 60 - 10 = 110. With no children only the
    // padding remains.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // SetChildrenAlongAxis divides by preferred less minimum, so preferred must not end up the
    // smaller.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Places the children from the totals that CalcAlongAxis stored for the same axis, so that must
// have run first with the same isVertical.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = At(rectTransform()->rect().size(), axis);
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    float axisPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());

    // Reversing works on a copy, because rectChildren_ must keep its order for the passes still to
    // come.
    std::vector<RectTransform*> children = rectChildren_;
    if (reverseArrangement) std::reverse(children.begin(), children.end());

    if (alongOtherAxis) {
        float innerSize = size - axisPadding;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            float scale = useScale ? At(child->localScale, axis) : 1.0f;
            // Across the line each child is fitted on its own. With size 200, inner size 180,
            // minimum 40 and preferred 100 it gets 100, or 180 if it is flexible. A minimum above
            // the inner size wins, and the child then overflows.
            float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                // The child keeps its size and is aligned within its cell: a child of 100 in a
                // cell of 180, centred, moves by 40.
                float offsetInCell = (required - At(child->sizeDelta, axis)) * alignment;
                SetChildAlongAxisKeepSize(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    // Surplus goes to the flexible children in proportion; if none is flexible, the whole block is
    // moved by the alignment instead. A surplus of 60 over shares 1 and 2 gives a multiplier of
    // 20, so they grow by 20 and 40. GetStartOffset adds the padding itself, hence the subtraction
    // in its argument.
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - axisPadding);
        else if (GetTotalFlexibleSize(axis) > 0)
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Says how far all children grow from minimum towards preferred. Size 150 between totals 100
    // and 200 gives 0.5, so a child with 20 and 60 gets 40. Below the total minimum it stays 0 and
    // the row overflows. Equal totals skip the division by zero.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = useScale ? At(child->localScale, axis) : 1.0f;
        float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - At(child->sizeDelta, axis)) * alignment;
            SetChildAlongAxisKeepSize(child, axis, pos + offsetInCell, scale);
        }
        // childSize is unscaled, so the scale is applied here to advance by the space the child
        // really covers.
        pos += childSize * scale + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call fills rectChildren_, which CalcAlongAxis then reads; swapping them would
    // measure the children of the previous pass.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren_.size());
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        // The small subtraction keeps rounding error from adding a column to an exact division: 6
        // children in 3 rows give 2 columns, while 7 give 3.
        minColumns = preferredColumns =
            Mathf::CeilToInt(static_cast<float>(count) / static_cast<float>(constraintCount) - 0.001f);
    } else {
        minColumns = 1;
        // Aims at a roughly square grid: 10 children prefer 4 columns.
        preferredColumns = Mathf::CeilToInt(std::sqrt(static_cast<float>(count)));
    }
    float step = cellSize.x + spacing.x;
    // N columns have N - 1 gaps, so one spacing is taken off. The -1 reports no opinion on
    // flexible size.
    SetLayoutInputForAxis(padding.horizontal() + step * minColumns - spacing.x,
                          padding.horizontal() + step * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren_.size());
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = Mathf::CeilToInt(static_cast<float>(count) / static_cast<float>(constraintCount) - 0.001f);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        // This is the width set by the horizontal placement pass, so the row count fits the final
        // column count.
        float width = rectTransform()->rect().width;
        // One spacing is added back because the last cell has no gap after it. Width 320, cells of
        // 100 and spacing 10 give 330 / 110 = 3 columns, and the 0.001 keeps such an exact fit
        // from being floored to 2.
        int cellCountX = std::max(
            1, Mathf::FloorToInt((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
        minRows = Mathf::CeilToInt(static_cast<float>(count) / static_cast<float>(cellCountX));
    }
    float minSpace = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int count = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Sizes only; the positions of both axes are set in the vertical pass.
        for (RectTransform* child : rectChildren_) {
            child->anchorMin = {0, 1};
            child->anchorMax = {0, 1};
            child->sizeDelta = cellSize;
        }
        return;
    }
    // Positions wait for the vertical pass because alignment and the flexible row count need the
    // final height as well as the width.
    Vector2 size = rectTransform()->rect().size();
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = constraintCount;
        // Integer division rounded up: 7 children in 3 columns take 2 + 1 = 3 rows.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = constraintCount;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // Cells without positive extent would divide by zero or less, so the count is unbounded
        // here and is cut down to the number of children below.
        cellCountX = cellSize.x + spacing.x <= 0
                         ? INT_MAX
                         : std::max(1, Mathf::FloorToInt((size.x - padding.horizontal() + spacing.x + 0.001f) /
                                                         (cellSize.x + spacing.x)));
        cellCountY = cellSize.y + spacing.y <= 0
                         ? INT_MAX
                         : std::max(1, Mathf::FloorToInt((size.y - padding.vertical() + spacing.y + 0.001f) /
                                                         (cellSize.y + spacing.y)));
    }
    // The low bit of the corner selects the right side and the high bit the bottom: LowerRight is
    // 3, which sets both.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    // The main axis is the one filled first. Clamping to the cells in use lets alignment work on
    // the occupied block: 2 children where 5 columns fit give actualX 2.
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = Mathf::Clamp(cellCountX, 1, std::max(1, count));
        actualY = Mathf::Clamp(cellCountY, 1,
                               std::max(1, Mathf::CeilToInt(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = Mathf::Clamp(cellCountY, 1, std::max(1, count));
        actualX = Mathf::Clamp(cellCountX, 1,
                               std::max(1, Mathf::CeilToInt(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis))));
    }
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            // With 3 cells per row, child 4 lands in column 1 of row 1, counted from 0.
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the index within the occupied block, so with 3 columns the first child goes to
        // column 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(rectChildren_[static_cast<size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(rectChildren_[static_cast<size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

// Reads the sizes of its own object, which the input pass has already computed, so a layout group
// beside it makes the rectangle wrap its children.
void ContentSizeFitter::Fit(int axis) {
    FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    RectTransform* rt = gameObject()->rectTransform();
    if (fit == FitMode::Unconstrained || !rt) return;
    float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0, size);
}

}  // namespace engine
