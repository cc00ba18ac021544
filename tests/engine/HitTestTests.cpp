/*
 * Taps screen points over two overlapping canvases and compares the logged pointer events with
 * those expected from a single receiver. TwoCanvases builds the scene, a table case alters it and
 * UITestDriver delivers the tap, while Recorder components write what they hear into the list that
 * Log() returns. That list is shared, so each test clears it after the scene is set up and before
 * the first touch. The later tests move a touch by hand or disable a handler, to tell the hit on a
 * graphic apart from the delivery of its events.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/Camera.h"
#include "engine/ScrollRect.h"
#include "engine/SortingLayer.h"
#include "engine/UITestDriver.h"

using namespace engine;
using namespace uitest;

namespace {
using Lines = std::vector<std::string>;

// Two overlay canvases over each other: "Low" (order 0) with a full-screen panel, "High" (order 10)
// with a group object holding a 400 x 400 panel at (100, 100).
struct TwoCanvases {
    Canvas* low;
    Canvas* high;
    // Sits between the high canvas and its panel, so a case can put a CanvasGroup or inactivity
    // above the graphic without touching the canvas itself.
    RectTransform* highGroup;
    Image* lowPanel;
    Image* highPanel;

    TwoCanvases() {
        SetScreen(1000, 1000);
        MakeEventSystem();
        low = MakeCanvas("Low", 0);
        lowPanel = MakeImage("LowPanel", low->transform(), 0, 0, 1000, 1000);
        // Both panels carry a Recorder, so a press that falls through the upper one shows up in
        // the log under the lower one's name instead of vanishing.
        lowPanel->gameObject()->AddComponent<Recorder>();
        high = MakeCanvas("High", 10);
        highGroup = MakeStretched("HighGroup", high->transform());
        highPanel = MakeImage("HighPanel", highGroup, 100, 100, 400, 400);
        highPanel->gameObject()->AddComponent<Recorder>();
    }
};

// A 200 x 200 scroll view at (600, 600) on the higher canvas, its viewport the lower half of it when
// asked for, holding a 200 x 200 row at `rowY` from its lower-left corner.
void AddScroll(TwoCanvases& t, bool ownViewport, float rowY) {
    RectTransform* scroll = MakeRect("Scroll", t.highGroup, 600, 600, 200, 200);
    auto* rect = scroll->gameObject()->AddComponent<ScrollRect>();
    // Without a viewport of its own the row hangs directly under the scroll object, whose 200 x
    // 200 rectangle then limits the touches.
    Transform* parent = scroll;
    if (ownViewport) {
        // The view covers 600 to 700 in height while the row reaches up to 800, so a point at 750
        // is on the row but outside the viewport.
        RectTransform* view = MakeRect("View", scroll, 0, 0, 200, 100);
        rect->viewport = view;
        parent = view;
    }
    // The row's offset counts from the view's corner at 600. With rowY -250 it covers heights 350
    // to 550, so a point at 450 meets the row's rectangle but not the scroll view's, and the touch
    // has to fall to the panel below.
    MakeImage("Row", parent, 0, rowY, 200, 200)->gameObject()->AddComponent<Recorder>();
}

// The full event sequence of one tap on one receiver. Comparing the whole log against it also
// proves that no other object heard anything.
Lines TapLog(const std::string& who) {
    // An empty name stands for a tap that reaches nobody, so the expected log is empty as well.
    if (who.empty()) return {};
    return {who + ":Enter", who + ":Down", who + ":Up", who + ":Click", who + ":Exit"};
}
}  // namespace

TEST(HitTest, ThePressGoesToTheTopmostHitAsCanvasesRaycastersAndGroupsDecide) {
    struct Case {
        const char* name;
        // Changes the finished scene before the driver exists, so a case needs to state only its
        // difference from the standard setup.
        std::function<void(TwoCanvases&)> change;
        Vector2 point;
        std::string receiver;
    };
    // The high panel covers 100 to 500 on both axes and the low one the whole screen, so (200,
    // 200) is in both and only the ordering rules pick the receiver.
    const Vector2 inBoth{200, 200};
    const std::vector<Case> cases = {
        {"the higher canvas wins", [](TwoCanvases&) {}, inBoth, "HighPanel"},
        {"a lower sorting order loses", [](TwoCanvases& t) { t.high->sortingOrder = -1; }, inBoth, "LowPanel"},
        {"the higher canvas's raycaster is disabled",
         [](TwoCanvases& t) { t.high->GetComponent<GraphicRaycaster>()->SetEnabled(false); }, inBoth, "LowPanel"},
        {"a group above the graphic does not block raycasts",
         [](TwoCanvases& t) { t.highGroup->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, inBoth,
         "LowPanel"},
        {"a group that ignores its parents blocks again",
         [](TwoCanvases& t) {
             t.highGroup->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             // The panel's own group cuts the chain upwards: the blocksRaycasts = false set on its
             // parent no longer reaches it, and it takes the press again.
             t.highPanel->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         inBoth, "HighPanel"},
        {"a disabled group does not filter",
         [](TwoCanvases& t) {
             auto* g = t.highGroup->gameObject()->AddComponent<CanvasGroup>();
             g->blocksRaycasts = false;
             g->SetEnabled(false);
         },
         inBoth, "HighPanel"},
        {"the graphic is no raycast target", [](TwoCanvases& t) { t.highPanel->raycastTarget = false; }, inBoth,
         "LowPanel"},
        {"the graphic is disabled", [](TwoCanvases& t) { t.highPanel->SetEnabled(false); }, inBoth, "LowPanel"},
        {"the graphic's object is inactive", [](TwoCanvases& t) { t.highPanel->gameObject()->SetActive(false); }, inBoth,
         "LowPanel"},
        {"its parent is inactive", [](TwoCanvases& t) { t.highGroup->gameObject()->SetActive(false); }, inBoth,
         "LowPanel"},
        {"the higher canvas is disabled", [](TwoCanvases& t) { t.high->SetEnabled(false); }, inBoth, "LowPanel"},
        {"a higher sorting layer beats a higher order",
         [](TwoCanvases& t) { t.low->sortingLayerID = SortingLayer::Define("HitTestFront"); }, inBoth, "LowPanel"},
        {"outside the higher graphic", [](TwoCanvases&) {}, {700, 700}, "LowPanel"},
        {"a later sibling draws over an earlier one",
         [](TwoCanvases& t) {
             // Covers 150 to 250 on both axes, around the tapped point. It is created after
             // HighPanel under the same parent, hence later in drawing order.
             MakeImage("Cover", t.highGroup, 150, 150, 100, 100)->gameObject()->AddComponent<Recorder>();
         },
         inBoth, "Cover"},
        {"a nested canvas that overrides sorting below its parent's graphics",
         [](TwoCanvases& t) {
             auto* nested = GameObject::CreateUI("Nested", t.highGroup);
             nested->rectTransform()->anchorMin = {0, 0};
             nested->rectTransform()->anchorMax = {1, 1};
             nested->rectTransform()->sizeDelta = {};
             auto* c = nested->AddComponent<Canvas>();
             c->overrideSorting = true;
             // Order 5 lies between the low canvas at 0 and the high one at 10. With the override
             // on, it counts against the parent canvas, so HighPanel wins although the nested
             // panel comes later in the hierarchy.
             c->sortingOrder = 5;
             nested->AddComponent<GraphicRaycaster>();
             MakeImage("NestedPanel", nested->transform(), 150, 150, 100, 100)->gameObject()->AddComponent<Recorder>();
         },
         inBoth, "HighPanel"},
        {"a nested canvas that sorts with its parent draws over it",
         [](TwoCanvases& t) {
             auto* nested = GameObject::CreateUI("Nested", t.highGroup);
             nested->rectTransform()->anchorMin = {0, 0};
             nested->rectTransform()->anchorMax = {1, 1};
             nested->rectTransform()->sizeDelta = {};
             nested->AddComponent<Canvas>()->sortingOrder = -100;  // ignored without override
             // The nested canvas gets its own raycaster, so its panel can be hit at all and the
             // case turns on sorting alone.
             nested->AddComponent<GraphicRaycaster>();
             MakeImage("NestedPanel", nested->transform(), 150, 150, 100, 100)->gameObject()->AddComponent<Recorder>();
         },
         inBoth, "NestedPanel"},
        {"a camera canvas lies under an overlay canvas whatever its order",
         [](TwoCanvases& t) {
             auto* camObject = GameObject::Create("Camera");
             camObject->transform()->localPosition = {0, 0, -10};
             auto* cam = camObject->AddComponent<Camera>();
             cam->orthographic = true;
             // Half the screen's height of 1000, so the camera's view spans as many units as the
             // screen has pixels.
             cam->orthographicSize = 500;
             t.high->renderMode = RenderMode::ScreenSpaceCamera;
             t.high->worldCamera = cam;
             // Far above the low canvas's 0, to show that the order is not compared between a
             // camera canvas and an overlay one.
             t.high->sortingOrder = 1000;
         },
         inBoth, "LowPanel"},
        {"a scroll view's content outside its viewport takes no touch",
         [](TwoCanvases& t) { AddScroll(t, false, -250); }, {700, 450}, "LowPanel"},
        {"inside the viewport it does", [](TwoCanvases& t) { AddScroll(t, false, 0); }, {700, 650}, "Row"},
        {"with a viewport of its own, that rectangle decides", [](TwoCanvases& t) { AddScroll(t, true, 0); },
         {700, 750}, "LowPanel"},
        {"within that viewport the row is touched", [](TwoCanvases& t) { AddScroll(t, true, 0); }, {700, 650}, "Row"},
        {"nothing is active",
         [](TwoCanvases& t) {
             t.low->gameObject()->SetActive(false);
             t.high->gameObject()->SetActive(false);
         },
         inBoth, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine and scene for each case keep the change made by one from reaching the next.
        Engine e;
        TwoCanvases t;
        c.change(t);
        UITestDriver driver(e);
        Log().clear();
        driver.Tap(c.point);
        EXPECT_EQ(Log(), TapLog(c.receiver));
    }
}

TEST(HitTest, AnObjectMadeInactiveDuringAPressGetsNoFurtherEvents) {
    Engine e;
    TwoCanvases t;
    UITestDriver driver(e);
    auto& input = e.Get<Input>();
    Log().clear();
    // The touch is driven step by step here, because the panel has to be hidden between the press
    // and the release, which a single Tap leaves no room for.
    input.BeginTouch(0, {200, 200});
    driver.Step();
    EXPECT_EQ(Log(), (Lines{"HighPanel:Enter", "HighPanel:Down"}));
    t.highPanel->gameObject()->SetActive(false);
    // Both panels cover (205, 205) too, so only the hidden panel's inactivity makes the low panel
    // the one under the pointer.
    input.MoveTouch(0, {205, 205});
    driver.Step();
    // The low panel never got the press, so the release brings it neither an Up nor a Click, only
    // the exit.
    input.EndTouch(0);
    driver.Step();
    // The pointer now lies over the low panel; the hidden one hears nothing, not even its exit.
    EXPECT_EQ(Log(), (Lines{"HighPanel:Enter", "HighPanel:Down", "LowPanel:Enter", "LowPanel:Exit"}));

    // Reactivated, it takes the next press normally.
    t.highPanel->gameObject()->SetActive(true);
    Log().clear();
    driver.Tap({200, 200});
    EXPECT_EQ(Log(), TapLog("HighPanel"));
}

TEST(HitTest, ADisabledHandlerComponentIsSkippedButItsGraphicStillBlocks) {
    Engine e;
    TwoCanvases t;
    UITestDriver driver(e);
    // Only the handler is disabled; the Image stays a raycast target. The tap still ends at
    // HighPanel, and the low panel's Recorder must not hear it either, so the log stays empty.
    t.highPanel->GetComponent<Recorder>()->SetEnabled(false);
    Log().clear();
    driver.Tap({200, 200});
    EXPECT_EQ(Log(), Lines{});
}
