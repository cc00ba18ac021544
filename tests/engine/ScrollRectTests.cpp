/*
 * Checks scrolling by playing touches over a vertical list and reading where its content ends up.
 * The list's content is 1200 high in a view of 400, so its anchored y runs from 0 at the top to
 * 800 at the bottom, while the normalised position runs the other way, from 1 to 0. Movement
 * depends on time, so the tests step the engine by a fixed 1/30 second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ScrollRect.h"
#include "engine/UITestDriver.h"

using namespace engine;
using namespace uitest;

namespace {
// A vertical list: a 400 x 400 view at (100, 100) over 1200-high content aligned to its top.
struct List {
    ScrollRect* scroll;
    RectTransform* content;
    std::vector<Vector2> reported;

    // Anchors and pivot both lie on the view's top edge, which makes y 0 the top of the list. A
    // sizeDelta of 0 across stretched anchors gives the view's width.
    List() {
        SetScreen(1000, 1000);
        MakeEventSystem();
        Canvas* canvas = MakeCanvas("Canvas");
        Image* view = MakeImage("View", canvas->transform(), 100, 100, 400, 400);
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = GameObject::CreateUI("Content", view->transform())->rectTransform();
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1200};
        scroll->content = content;
        // The handler holds this, so a List must stay where it was constructed.
        scroll->onValueChanged.Add([this](Vector2 p) { reported.push_back(p); });
    }
};
constexpr float kFrame = 1.0f / 30;
}  // namespace

TEST(ScrollRect, AFlickKeepsTheContentMovingAndSlowingByTheDecelerationRate) {
    Engine e;
    List list;
    UITestDriver driver(e, kFrame);
    driver.Flick({300, 200}, {300, 260}, 3);  // 20 pixels a frame upwards
    float v0 = list.scroll->velocity().y;
    EXPECT_GT(v0, 100);
    float y0 = list.content->anchoredPosition.y;
    driver.Step(30);  // one second
    float v1 = list.scroll->velocity().y;
    // 30 frames of 1/30 second are one second, after which 0.135 of the speed is left.
    EXPECT_NEAR(v1 / v0, 0.135f, 0.002f);
    EXPECT_GT(list.content->anchoredPosition.y, y0);
    float y1 = list.content->anchoredPosition.y;
    driver.Step(150);
    // Exactly zero, so there must be a cut-off: six seconds of decay alone would still leave about
    // 6 millionths of v0.
    EXPECT_EQ(list.scroll->velocity(), (Vector2{0, 0}));
    float rest = list.content->anchoredPosition.y;
    driver.Step(10);
    EXPECT_EQ(list.content->anchoredPosition.y, rest);
    EXPECT_GT(rest, y1);
    EXPECT_LT(rest, 800);  // never past the end of the content
    EXPECT_EQ(list.content->anchoredPosition.x, 0);  // horizontal scrolling is off

    // Without inertia the content stops where the finger leaves it.
    list.scroll->inertia = false;
    driver.Flick({300, 200}, {300, 260}, 3);
    float at = list.content->anchoredPosition.y;
    driver.Step(10);
    EXPECT_EQ(list.content->anchoredPosition.y, at);
}

TEST(ScrollRect, PulledPastAnEdgeTheContentLagsTheFingerAndSpringsBack) {
    Engine e;
    List list;
    UITestDriver driver(e, kFrame);
    auto& input = e.Get<Input>();
    input.BeginTouch(0, {300, 400});
    driver.Step();
    for (int i = 1; i <= 4; ++i) {
        // The finger goes from 400 down to 200 in four moves of 50.
        input.MoveTouch(0, {300, 400.0f - 50 * i});
        driver.Step();
    }
    float pulled = list.content->anchoredPosition.y;
    // 200 pixels of finger past the top edge (less the 10 of the drag threshold) give less.
    EXPECT_LT(pulled, -20);
    // Following the finger one to one would give 10 - 200 = -190.
    EXPECT_GT(pulled, -190);
    input.EndTouch(0);
    driver.Step(30);
    EXPECT_NEAR(list.content->anchoredPosition.y, 0, 0.5f);
    EXPECT_FALSE(list.reported.empty());
    EXPECT_NEAR(list.reported.back().y, 1, 0.01f);
}

TEST(ScrollRect, AClampedViewNeverShowsPastItsContent) {
    Engine e;
    List list;
    list.scroll->movementType = ScrollRect::MovementType::Clamped;
    UITestDriver driver(e, kFrame);
    // Pulls downwards at the top, where an elastic view would give way; a clamped one stays at
    // exactly 0.
    driver.Drag({300, 400}, {300, 150}, 5);
    EXPECT_EQ(list.content->anchoredPosition.y, 0);
    driver.Flick({300, 150}, {300, 450}, 2);  // hard upwards: ends at the bottom of the content
    driver.Step(60);
    EXPECT_NEAR(list.content->anchoredPosition.y, 800, 1e-3f);
}

TEST(ScrollRect, NormalisedPositionsReadAndPlaceTheContent) {
    Engine e;
    List list;
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 1, 1e-5f);  // at the top
    list.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(list.content->anchoredPosition.y, 800, 1e-3f);
    list.scroll->SetVerticalNormalizedPosition(0.25f);
    // 0.25 is measured from the bottom: (1 - 0.25) * 800 = 600.
    EXPECT_NEAR(list.content->anchoredPosition.y, 600, 1e-3f);
    EXPECT_NEAR(list.scroll->normalizedPosition().y, 0.25f, 1e-5f);
    e.Step(kFrame);
    e.Step(kFrame);
    // Moved directly, without input or a setter; the next step must still notice and report it, as
    // 1 - 200 / 800 = 0.75.
    list.content->anchoredPosition.y = 200;
    e.Step(kFrame);
    ASSERT_FALSE(list.reported.empty());
    EXPECT_NEAR(list.reported.back().y, 0.75f, 1e-5f);
}
