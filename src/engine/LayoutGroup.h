#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Layout.h"
#include "engine/Transform.h"

namespace engine {

// Overrides the layout sizes of its object (priority 1 by default), or takes the object out of
// its parent's layout group.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
    ENGINE_COMPONENT(LayoutElement)

    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool v) { ignoreLayout_ = v; }
    float minWidth() const override { return minWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredWidth() const override { return preferredWidth_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }
    void SetMinWidth(float v) { minWidth_ = v; }
    void SetMinHeight(float v) { minHeight_ = v; }
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    void SetPreferredHeight(float v) { preferredHeight_ = v; }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
    void SetLayoutPriority(int v) { layoutPriority_ = v; }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

// Base of the layout groups: places the active children that take part in layout (its "rect
// children") inside its rectangle less the padding, and reports the sizes that needs.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    RectTransform* rectTransform() const { return gameObject()->rectTransform(); }
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

protected:
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // Fraction of the free space put before the children along the axis (0, 0.5 or 1).
    float GetAlignmentOnAxis(int axis) const;
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child at `pos` from the left (axis 0) or top (axis 1) edge, with `size` along the axis
    // (or keeping its size).
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scale = 1);
    static void SetChildAlongAxisKeepSize(RectTransform* child, int axis, float pos, float scale = 1);

    std::vector<RectTransform*> rectChildren_;  // valid during one layout pass

private:
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

// Puts its children in a row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup)

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup)

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Puts its children in a grid of equal cells, filled row by row (or column by column) from a
// start corner.
class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup)

    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
};

// Sizes its own rectangle to the minimum or preferred size of its object's layout.
class ContentSizeFitter : public Component, public ILayoutSelfController {
    ENGINE_COMPONENT(ContentSizeFitter)

    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);
};

}  // namespace engine
