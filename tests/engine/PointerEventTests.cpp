/*
 * Sends touches to a small UI and checks which objects receive which pointer events, and in what
 * order. Each test sets the screen size, makes an event system and a canvas with images on it,
 * then touches them through a UITestDriver or through Input with one Step per frame. Recorder
 * components write lines such as "Item:Down" to the shared Log(), which has to be cleared before
 * the gesture under test. Other tests count clicks or look at the selection.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/UITestDriver.h"

using namespace engine;
using namespace uitest;

namespace {
using Lines = std::vector<std::string>;

// A horizontal scroll view (600 x 400 at (100, 100)) whose 1200-wide content is scrolled to its
// middle, with a button "Item" (200 x 200) on it; the press lands on the item's centre (300, 300).
struct ScrollViewWithItem {
    ScrollRect* scroll;
    RectTransform* content;
    Button* item;
    int clicks = 0;

    // Creates game objects, so the test has to declare its Engine first.
    ScrollViewWithItem() {
        SetScreen(1000, 1000);
        MakeEventSystem(30);
        Canvas* canvas = MakeCanvas("Canvas");
        Image* view = MakeImage("ScrollView", canvas->transform(), 100, 100, 600, 400);
        // Sits on the same object as the ScrollRect, so a drag is logged and also scrolls.
        view->gameObject()->AddComponent<DragOnlyRecorder>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->vertical = false;
        RectTransform* viewport = MakeStretched("Viewport", view->transform());
        content = GameObject::CreateUI("Content", viewport)->rectTransform();
        content->anchorMin = content->anchorMax = {0, 1};
        content->pivot = {0, 1};
        content->sizeDelta = {1200, 400};
        // The content is 600 wider than the view, so x runs from 0 to -600 and -300 is the middle.
        content->anchoredPosition = {-300, 0};
        scroll->content = content;
        scroll->viewport = viewport;
        // Content-local placement: its left edge sits at screen x -200, so x 400 is screen 200.
        Image* itemImage = MakeImage("Item", content, 0, 0, 200, 200);
        auto* rt = itemImage->rectTransform();
        rt->anchorMin = rt->anchorMax = {0, 1};
        // Measured from the content's top left corner, which is at (-200, 500) on the screen: the
        // item starts at (200, 200), and with its size of 200 x 200 the centre is (300, 300).
        rt->anchoredPosition = {400, -300};
        itemImage->gameObject()->AddComponent<Recorder>();
        item = itemImage->gameObject()->AddComponent<Button>();
        // The handler keeps the address of this struct, so the struct must stay where it was made
        // for as long as the button can click.
        item->onClick.Add([this] { ++clicks; });
    }
};

struct Probe : DragRecorder {
    ENGINE_COMPONENT(Probe)
    std::vector<PointerEventData> seen;
    // Stores a copy, as d is a reference and the test reads the values after the gesture.
    void OnDrag(PointerEventData& d) override { seen.push_back(d); }
};
}  // namespace

TEST(PointerEvents, ADragPastTheThresholdOnAScrollViewItemScrollsAndCancelsTheClick) {
    Engine e;
    ScrollViewWithItem s;
    UITestDriver driver(e);
    // Checks the layout first: if another object were hit here, the expected log would mean
    // nothing.
    ASSERT_EQ(driver.HitsAt({300, 300}).front()->name, "Item");
    s.scroll->inertia = false;  // so that the content stays where the finger left it
    Log().clear();
    // 20 pixels a frame: the second move crosses the 30-pixel threshold.
    driver.Drag({300, 300}, {400, 300}, 5);
    // The item handles no drags, so the drag goes to the scroll view behind it, and the item gets
    // its Up at that moment, with no Click. Moves 2 to 5 each give one Drag line.
    EXPECT_EQ(Log(), (Lines{"Item:Enter", "Item:Down", "ScrollView:BeginDrag", "Item:Up", "ScrollView:Drag(20,0)",
                            "ScrollView:Drag(20,0)", "ScrollView:Drag(20,0)", "ScrollView:Drag(20,0)", "Item:Drop",
                            "ScrollView:EndDrag", "Item:Exit"}));
    EXPECT_EQ(s.clicks, 0);
    // The content follows the finger from where the drag began (40 pixels after the press).
    EXPECT_FLOAT_EQ(s.content->anchoredPosition.x, -300 + 60);
}

TEST(PointerEvents, AMoveBelowTheThresholdIsStillAClick) {
    Engine e;
    ScrollViewWithItem s;
    UITestDriver driver(e);
    Log().clear();
    driver.Drag({300, 300}, {329, 300}, 2);  // just short of 30 pixels
    EXPECT_EQ(Log(), (Lines{"Item:Enter", "Item:Down", "Item:Up", "Item:Click", "Item:Exit"}));
    EXPECT_EQ(s.clicks, 1);
    // No drag began, so the scroll view did not move either.
    EXPECT_FLOAT_EQ(s.content->anchoredPosition.x, -300);
}

TEST(PointerEvents, DropReachesTheObjectUnderTheFingerBeforeEndDragReachesTheDraggedOne) {
    Engine e;
    SetScreen(1000, 1000);
    MakeEventSystem(30);
    Canvas* canvas = MakeCanvas("Canvas");
    MakeImage("A", canvas->transform(), 100, 100, 200, 200)->gameObject()->AddComponent<DragRecorder>();
    MakeImage("B", canvas->transform(), 400, 100, 200, 200)->gameObject()->AddComponent<DragRecorder>();
    UITestDriver driver(e);

    Log().clear();
    driver.Drag({200, 200}, {500, 200}, 4);  // 275 (A), 350 (between), 425 (B), 500 (B)
    // A handles both the press and the drag, so its Up waits for the release. It goes on receiving
    // Drag after the finger has left it, and gets no Click because the release is over B.
    EXPECT_EQ(Log(), (Lines{"A:Enter", "A:Down", "A:BeginDrag", "A:Drag(75,0)", "A:Exit", "A:Drag(75,0)", "B:Enter",
                            "A:Drag(75,0)", "A:Drag(75,0)", "A:Up", "B:Drop", "A:EndDrag", "B:Exit"}));

    // Released over the object it started on, a drag of an object that took the press also clicks,
    // before the drop.
    Log().clear();
    // The first move is exactly 30 pixels and already begins the drag, so the threshold itself
    // counts as crossed, while the 29 pixels of the test above do not. The end at x 260 is still
    // inside A, which spans 100 to 300.
    driver.Drag({200, 200}, {260, 200}, 2);
    EXPECT_EQ(Log(), (Lines{"A:Enter", "A:Down", "A:BeginDrag", "A:Drag(30,0)", "A:Drag(30,0)", "A:Up", "A:Click",
                            "A:Drop", "A:EndDrag", "A:Exit"}));
}

TEST(PointerEvents, PointerDataCarriesPressPositionPositionDeltaAndPressCamera) {
    Engine e;
    SetScreen(1000, 1000);
    // With a threshold of 0 the first move already begins the drag.
    MakeEventSystem(0);
    Canvas* canvas = MakeCanvas("Canvas");
    auto* probe = MakeImage("P", canvas->transform(), 0, 0, 1000, 1000)->gameObject()->AddComponent<Probe>();
    auto& input = e.Get<Input>();
    input.BeginTouch(3, {100, 100});
    e.Step(0.1f);
    input.MoveTouch(3, {110, 120});
    e.Step(0.1f);
    input.MoveTouch(3, {130, 120});
    e.Step(0.1f);
    // One for each move; the frame of the press gives none.
    ASSERT_EQ(probe->seen.size(), 2u);
    EXPECT_EQ(probe->seen[1].pointerId, 3);
    EXPECT_EQ(probe->seen[1].pressPosition, (Vector2{100, 100}));
    EXPECT_EQ(probe->seen[1].position, (Vector2{130, 120}));
    // Counted from the previous frame's position (110, 120), not from the press.
    EXPECT_EQ(probe->seen[1].delta, (Vector2{20, 0}));
    EXPECT_EQ(probe->seen[1].pressEventCamera(), nullptr);  // overlay canvas
    EXPECT_EQ(probe->seen[1].pointerDrag.Get(), probe->gameObject());
}

TEST(PointerEvents, EachFingerIsItsOwnPointer) {
    Engine e;
    SetScreen(1000, 1000);
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    MakeImage("Left", canvas->transform(), 0, 0, 400, 400)->gameObject()->AddComponent<Recorder>();
    MakeImage("Right", canvas->transform(), 600, 0, 400, 400)->gameObject()->AddComponent<Recorder>();
    auto& input = e.Get<Input>();
    Log().clear();
    // Both touches begin before the same Step, and the log must still keep each finger's Enter and
    // Down together.
    input.BeginTouch(0, {100, 100});
    input.BeginTouch(1, {700, 100});
    e.Step(0.1f);
    input.EndTouch(1);
    e.Step(0.1f);
    input.EndTouch(0);
    e.Step(0.1f);
    // Lifting finger 1 raises nothing on Left, whose press goes on until finger 0 is lifted.
    EXPECT_EQ(Log(), (Lines{"Left:Enter", "Left:Down", "Right:Enter", "Right:Down", "Right:Up", "Right:Click",
                            "Right:Exit", "Left:Up", "Left:Click", "Left:Exit"}));
}

TEST(PointerEvents, APressSelectsAnInteractableControlAndAPressElsewhereClearsTheSelection) {
    Engine e;
    SetScreen(1000, 1000);
    EventSystem* es = MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    auto* a = MakeImage("A", canvas->transform(), 0, 0, 400, 400)->gameObject();
    a->AddComponent<Button>();
    auto* b = MakeImage("B", canvas->transform(), 600, 0, 400, 400)->gameObject();
    b->AddComponent<Button>()->SetInteractable(false);
    MakeImage("Plain", canvas->transform(), 0, 600, 400, 400);
    UITestDriver driver(e);

    driver.Tap({100, 100});
    EXPECT_EQ(es->currentSelectedGameObject(), a);
    driver.Tap({700, 100});  // not interactable: not selected, and A is no longer
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
    // Selects A again, so that the tap on Plain has a selection to clear.
    driver.Tap({100, 100});
    driver.Tap({100, 700});
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
}

TEST(PointerEvents, ButtonsClickOnlyWhileActiveAndInteractableUnderTheirGroups) {
    Engine e;
    SetScreen(1000, 1000);
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeStretched("Panel", canvas->transform());
    auto* button = MakeImage("Button", panel, 0, 0, 400, 400)->gameObject()->AddComponent<Button>();
    int clicks = 0;
    int id = button->onClick.Add([&] { ++clicks; });
    UITestDriver driver(e);

    driver.Tap({100, 100});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    driver.Tap({100, 100});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    driver.Tap({100, 100});
    EXPECT_EQ(clicks, 1);
    // The button's own flag was set back to true above, so this false comes from the group on its
    // parent panel.
    EXPECT_FALSE(button->IsInteractable());
    // The group is enabled again first, so that the removed handler is the only reason left for
    // the count to stay at 1.
    group->interactable = true;
    button->onClick.Remove(id);
    driver.Tap({100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST(PointerEvents, AClickThatHidesItsObjectStillReachesTheOtherHandlersOnIt) {
    Engine e;
    SetScreen(1000, 1000);
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeStretched("Panel", canvas->transform());
    GameObject* target = MakeImage("Close", panel, 0, 0, 400, 400)->gameObject();
    auto* button = target->AddComponent<Button>();
    target->AddComponent<Recorder>();
    // Deactivates the object in the middle of its own click; the Recorder beside the button must
    // still get that click.
    button->onClick.Add([target] { target->SetActive(false); });
    Log().clear();
    UITestDriver driver(e);
    driver.Tap({100, 100});
    EXPECT_FALSE(target->activeSelf());
    // Looks only for the Click line and leaves the rest of the log open.
    EXPECT_NE(std::find(Log().begin(), Log().end(), "Close:Click"), Log().end());
}
