/*
 * Checks grid, horizontal and vertical layout groups and the content size fitter by comparing the
 * rectangles they give their children with sums worked out by hand. Each test sets a screen size,
 * builds a parent of known size under a canvas, fills in the group's fields and adds children.
 * Positions and sizes are valid only after a canvas update, either forced or run by Step, so a
 * change made later needs another update before it is read. The y axis points up: a lower row has
 * a smaller y.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/LayoutGroup.h"

using namespace engine;
using namespace uitest;

namespace {
// Screen rectangles of the children of a layout object (an overlay canvas works in pixels).
std::vector<Rect> ChildRects(RectTransform* parent) {
    std::vector<Rect> out;
    // The cast is unchecked, so each child must have been made with CreateUI, which gives it a
    // RectTransform.
    for (int i = 0; i < parent->childCount(); ++i)
        out.push_back(static_cast<RectTransform*>(parent->GetChild(i))->WorldRect());
    return out;
}

// x and y are the lower left corner, so callers that know a top edge subtract the height first.
// The tolerance of a thousandth of a pixel absorbs float rounding.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}
}  // namespace

TEST(Layout, AGridOfThreeByTwoPlacesCellsWithSpacingAndPadding) {
    struct Case {
        const char* name;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        GridLayoutGroup::Constraint constraint;
        TextAnchor alignment;
        // Column and row (from the top-left) of child i, and the offset of the cells' block.
        std::vector<std::pair<int, int>> cells;
        // Distance of the block from the grid's upper left corner, startY counted downwards. With
        // upper left alignment it is just the left and top padding, 5 and 7.
        float startX, startY;
    };
    // Corner and axis change only which child gets which cell, while the block itself stays in
    // place. From the lower right, for example, child 0 takes column 2, row 1 and child 5 takes
    // column 0, row 0.
    const std::vector<Case> cases = {
        {"rows from the upper left", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount, TextAnchor::UpperLeft,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, 5, 7},
        {"rows from the lower right", GridLayoutGroup::Corner::LowerRight, GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount, TextAnchor::UpperLeft,
         {{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}, {0, 0}}, 5, 7},
        {"columns from the upper left", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical,
         GridLayoutGroup::Constraint::FixedRowCount, TextAnchor::UpperLeft,
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}, 5, 7},
        // Free space: 390 - 320 = 70 across, 290 - 166 = 124 down; half of each goes before.
        {"centred in the free space", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount, TextAnchor::MiddleCenter,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, 5 + 35, 7 + 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so no canvas or grid of the case before takes part in the
        // layout.
        Engine e;
        SetScreen(1000, 1000);
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform* gridRect = MakeRect("Grid", canvas->transform(), 100, 200, 400, 300);  // top edge y 500
        auto* grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 80};
        grid->spacing = {10, 6};
        // The order is left, right, top, bottom. It takes 10 off each direction, which leaves 390
        // by 290 for the cells.
        grid->padding = RectOffset(5, 5, 7, 3);
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->constraint = c.constraint;
        // Three columns or two rows: six cells fill the same three by two block either way.
        grid->constraintCount = c.constraint == GridLayoutGroup::Constraint::FixedColumnCount ? 3 : 2;
        grid->childAlignment = c.alignment;
        for (int i = 0; i < 6; ++i) GameObject::CreateUI("Cell" + std::to_string(i), gridRect);
        e.Step(1.0f / 30);  // laid out by the canvas update at the end of the frame
        auto rects = ChildRects(gridRect);
        ASSERT_EQ(rects.size(), 6u);
        for (size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            auto [col, row] = c.cells[i];
            // A cell and its gap take 100 + 10 across and 80 + 6 down. In the first case the last
            // child, column 2, row 1, has left 100 + 5 + 220 = 325 and top 500 - 7 - 86 = 407, so
            // its y is 327.
            float left = 100 + c.startX + 110 * col;
            float top = 500 - c.startY - 86 * row;
            ExpectRect(rects[i], left, top - 80, 100, 80);
        }
    }
}

TEST(Layout, AGridReportsItsSizeToAContentSizeFitterAndSkipsInactiveAndIgnoredChildren) {
    Engine e;
    SetScreen(1000, 1000);
    Canvas* canvas = MakeCanvas("Canvas");
    // The height of 10 fits no row at all, so the height checked below can only come from the
    // fitter.
    RectTransform* gridRect = MakeRect("Grid", canvas->transform(), 0, 0, 400, 10);
    auto* grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = {10, 6};
    grid->padding = RectOffset(5, 5, 7, 3);
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    auto* fitter = gridRect->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 7; ++i) GameObject::CreateUI("Cell" + std::to_string(i), gridRect);
    // Were the seventh cell counted, a third row would be needed and the height would be 10 + 3 *
    // 80 + 2 * 6 = 262.
    gridRect->GetChild(6)->gameObject()->SetActive(false);
    auto* ignored = GameObject::CreateUI("Free", gridRect);
    ignored->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    // No cell would be placed here, so finding this position unchanged after the update shows that
    // the grid left the child alone.
    ignored->rectTransform()->anchoredPosition = {1, 2};
    Canvas::ForceUpdateCanvases();
    // Six cells make two rows: 10 of padding, two rows of 80 and one gap of 6.
    EXPECT_FLOAT_EQ(gridRect->rect().height, 176);
    // The preferred width follows from the fixed column count, not from the 400 the rectangle has
    // now.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(gridRect), 10 + 3 * 100 + 2 * 10);
    EXPECT_EQ(ignored->rectTransform()->anchoredPosition, (Vector2{1, 2}));
}

TEST(Layout, AHorizontalGroupSharesFreeSpaceByFlexibleSizeAfterPreferredSizes) {
    Engine e;
    SetScreen(1000, 1000);
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* row = MakeRect("Row", canvas->transform(), 0, 0, 500, 100);
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->padding = RectOffset(10, 10, 0, 0);
    group->spacing = 5;
    // With this off, free space goes only to children with a flexible width, so A and B stay at
    // their preferred widths.
    group->childForceExpandWidth = false;
    // A value of -1 leaves that size unset. A and B then have a minimum of 0, and C, with no
    // preferred width, falls back to its minimum of 20.
    auto element = [&](const char* name, float min, float preferred, float flexible) {
        auto* le = GameObject::CreateUI(name, row)->AddComponent<LayoutElement>();
        le->SetMinWidth(min);
        le->SetPreferredWidth(preferred);
        le->SetFlexibleWidth(flexible);
        return le;
    };
    element("A", -1, 100, -1);
    element("B", -1, 150, -1);
    element("C", 20, -1, 1);
    Canvas::ForceUpdateCanvases();
    auto rects = ChildRects(row);
    ExpectRect(rects[0], 10, 0, 100, 100);
    ExpectRect(rects[1], 115, 0, 150, 100);
    ExpectRect(rects[2], 270, 0, 220, 100);  // 20 plus all 200 of the free space

    // Narrower than the preferred total: sizes shrink from preferred towards minimum together.
    row->sizeDelta.x = 175;  // min total 50, preferred total 300: halfway
    // Padding and gaps take 30 of both totals. The share is (175 - 50) / (300 - 50) = 0.5, so A
    // gets 50 and B 75, while C stays at 20 because its minimum and preferred widths are equal.
    Canvas::ForceUpdateCanvases();
    rects = ChildRects(row);
    ExpectRect(rects[0], 10, 0, 50, 100);
    ExpectRect(rects[1], 65, 0, 75, 100);
    ExpectRect(rects[2], 145, 0, 20, 100);
}

TEST(Layout, AVerticalGroupStacksLabelsAndImagesAndAFitterTakesItsPreferredHeight) {
    Engine e;
    SetScreen(1000, 1000);
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* column = MakeRect("Column", canvas->transform(), 100, 100, 300, 10);
    column->pivot = {0, 1};  // its pivot, at (100, 100), is now its top edge: it grows downwards
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = RectOffset(0, 0, 6, 2);
    group->spacing = 4;
    group->childForceExpandHeight = false;
    column->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* label = GameObject::CreateUI("Label", column)->AddComponent<Text>();
    label->fontSize = 20;
    label->text = "<color=#ff0000>abc</color>";
    auto* image = GameObject::CreateUI("Picture", column)->AddComponent<Image>();
    image->sprite = Sprite::Create("pic", 50, 30);
    auto* sized = GameObject::CreateUI("Sized", column);
    sized->AddComponent<Image>()->sprite = Sprite::Create("pic", 50, 30);
    sized->AddComponent<LayoutElement>()->SetPreferredHeight(40);  // priority 1 over the image's 0
    Canvas::ForceUpdateCanvases();

    // From the top: padding, one text line of 24 at font size 20, a gap, the sprite's height of
    // 30, a gap, the element's 40 and the bottom padding, 110 in all.
    EXPECT_FLOAT_EQ(column->rect().height, 6 + 24 + 4 + 30 + 4 + 40 + 2);
    auto rects = ChildRects(column);
    // The offsets below add up what lies above each child: 34 is 6 + 24 + 4, and 68 is 34 + 30 +
    // 4.
    float top = 100;
    ExpectRect(rects[0], 100, top - 6 - 24, 300, 24);
    ExpectRect(rects[1], 100, top - 34 - 30, 300, 30);
    ExpectRect(rects[2], 100, top - 68 - 40, 300, 40);

    // A longer text makes the column grow at the next canvas update.
    label->text = "abc\nsecond line";
    // The second line adds 24, so the height goes from 110 to 134 with no forced update.
    e.Step(1.0f / 30);
    EXPECT_FLOAT_EQ(column->rect().height, 6 + 48 + 4 + 30 + 4 + 40 + 2);
}
