/*
 * Exercises widgets inside a running app: the tests build small hierarchies under the fixture's
 * canvas, step frames with the driver and read the widgets' public state back. Tests about input
 * send touches at the same coordinates the rectangles were made with, and step a frame before they
 * judge the result. Widgets fed by a UIBuilder are set up on an inactive owner, which is switched
 * on last. Tests that loop over buttons reuse the same places in one app, so each pass switches
 * its buttons off before the next begins.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "engine/Input.h"
#include "engine/Rendering.h"
#include "engine/Selectable.h"
#include "ui/ExclusiveClick.h"
#include "ui/ImageWormhole.h"
#include "ui/LongPressControl.h"
#include "ui/PageNation.h"
#include "ui/SwitchButtonController.h"
#include "ui/ToggleTextColorChange.h"
#include "ui/TransformRotation.h"
#include "ui/TutorialArrow.h"
#include "ui/UIBuilder.h"

using namespace game;
using namespace widgets;

namespace {

constexpr engine::Color Red{1, 0, 0, 1};
constexpr engine::Color Blue{0, 0, 1, 1};
constexpr engine::Color Grey{0.5f, 0.5f, 0.5f, 1};

// GoogleTest makes a new fixture object for each test. ExclusiveClick::selectedObject is static
// and lives outside that object, so the tests that claim it also check that it is null again.
class InputWidgetTest : public WidgetTest {
protected:
    engine::Input& input() { return app.Get<engine::Input>(); }

    // A button with an image filling (x, y, 100, 100), and what its listeners saw.
    engine::Button* MakeButton(const std::string& name, float x, float y) {
        // The coordinates give a corner, so the middle lies 50 further along both axes: a button
        // made at (100, 100) is pressed at (150, 150).
        auto* g = MakeRect(name, CanvasTransform(), x, y, 100, 100)->gameObject();
        g->AddComponent<engine::Image>();
        return g->AddComponent<engine::Button>();
    }

    // Describes one reference for the builder to fill in: the named component on a part of the
    // build goes into the named field of a component on the destination. Part -1 stands for the
    // build's root, and 0 upwards index the blueprint's parts. The names are plain strings, so
    // renaming a class or field elsewhere breaks the wiring without a compile error.
    UIBuilder::ReferenceOption Wire(int part, const char* component, engine::GameObject* destination, const char* field,
                                    const char* destinationComponent) {
        UIBuilder::ReferenceOption option;
        option.srcPartIndex = part;
        option.srcComponentName = component;
        option.destObject = destination;
        option.destPropertyPath = field;
        option.destComponentName = destinationComponent;
        return option;
    }
};

}  // namespace

TEST_F(InputWidgetTest, ASwitchButtonFlipsItsLooksThroughItsBuilderAndThenReportsTheClick) {
    // The blueprint: a root with a button and an image (part 0 is the root's image holder "Back",
    // part 1 the icon); the controller's button is wired from the build's root.
    engine::GameObject* root = TemplatePart("SwitchFrame", nullptr);
    root->rectTransform()->sizeDelta = {100, 100};
    root->AddComponent<engine::Image>();
    root->AddComponent<engine::Button>();
    auto* blueprint = root->AddComponent<UIBlueprint>();
    engine::GameObject* icon = TemplatePart("Icon", root);
    icon->AddComponent<engine::Image>();
    blueprint->parts = {root, icon};
    auto onSprite = engine::Sprite::Create("on", 1, 1);
    auto offSprite = engine::Sprite::Create("off", 1, 1);

    auto* owner = MakeRect("Switch", CanvasTransform(), 500, 500, 100, 100)->gameObject();
    // Switching the owner on starts the build, so it stays off until the blueprint, the options
    // and both controllers are in place.
    owner->SetActive(false);
    auto* builder = owner->AddComponent<UIBuilder>();
    builder->blueprint = blueprint;
    // Both options take the same root button, so a single tap has to flip the two controllers
    // together.
    builder->referenceOptions = {Wire(-1, "Button", owner, "button", "ColorSwitchButtonController"),
                                 Wire(-1, "Button", owner, "button", "SpriteSwitchButtonController")};
    auto* colours = owner->AddComponent<ColorSwitchButtonController>();
    colours->onSettings = {{}, {}};
    colours->onSettings[0].targetPartIndex = 0;
    colours->onSettings[0].color = Red;
    colours->onSettings[1].targetPartIndex = 1;
    colours->onSettings[1].color = Blue;
    colours->offSettings = {{}};
    colours->offSettings[0].targetPartIndex = 0;
    colours->offSettings[0].color = Grey;
    auto* sprites = owner->AddComponent<SpriteSwitchButtonController>();
    sprites->onSettings = {{}};
    sprites->onSettings[0].targetPartIndex = 1;
    sprites->onSettings[0].sprite = onSprite;
    sprites->offSettings = {{}};
    sprites->offSettings[0].targetPartIndex = 1;
    sprites->offSettings[0].sprite = offSprite;
    owner->SetActive(true);  // builds, wiring both controllers to the built button
    ASSERT_NE(colours->button.Get(), nullptr);
    EXPECT_EQ(colours->button.Get(), builder->Built()->GetComponent<engine::Button>());

    std::vector<bool> seen;
    // Records the state as it is at the moment of the report. If the click were reported before
    // the flip, two taps would leave {false, true} instead of {true, false}.
    colours->OnClick.Add([&] { seen.push_back(colours->IsOn()); });
    // Initialize puts a controller in its off state and applies the off look, which the checks
    // below read before any tap. A listener added earlier survives it.
    colours->Initialize();
    sprites->Initialize();
    engine::Image* back = builder->Built()->GetPartAtIndex<engine::Image>(0);
    engine::Image* iconImage = builder->Built()->GetPartAtIndex<engine::Image>(1);
    EXPECT_FALSE(colours->IsOn());
    EXPECT_EQ(back->color, Grey);
    EXPECT_EQ(iconImage->sprite, offSprite);

    driver.Tap({550, 550});
    EXPECT_TRUE(colours->IsOn());
    EXPECT_TRUE(sprites->IsOn());
    EXPECT_EQ(back->color, Red);
    EXPECT_EQ(iconImage->color, Blue);
    EXPECT_EQ(iconImage->sprite, onSprite);
    driver.Tap({550, 550});
    EXPECT_FALSE(colours->IsOn());
    EXPECT_EQ(back->color, Grey);
    EXPECT_EQ(iconImage->color, Blue);  // no off setting for the icon's colour
    EXPECT_EQ(iconImage->sprite, offSprite);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));  // reported after the state changed

    // Initialising again neither doubles the clicks nor keeps the state.
    colours->SetOn();
    colours->Initialize();
    EXPECT_FALSE(colours->IsOn());
    driver.Tap({550, 550});
    // SetOn and Initialize report no click, so the third entry comes from the last tap alone. A
    // second subscription to the button would have added two entries for that tap.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST_F(InputWidgetTest, AToggleColoursItsLabelAfterItsState) {
    auto* g = MakeRect("Toggle", CanvasTransform(), 0, 0, 100, 100)->gameObject();
    g->AddComponent<engine::Image>();
    auto* toggle = g->AddComponent<engine::Toggle>();
    toggle->SetIsOnWithoutNotify(false);
    auto* label = engine::GameObject::CreateUI("Label", g->transform())->AddComponent<engine::Text>();
    auto* change = g->AddComponent<ToggleTextColorChange>();
    change->toggle = toggle;
    change->lbl = label;
    change->onColor = Red;
    change->offColor = Grey;
    EXPECT_EQ(label->color, engine::Color::white());  // nothing before its first frame
    driver.Step();
    EXPECT_EQ(label->color, Grey);
    driver.Tap({50, 50});
    EXPECT_EQ(label->color, Red);
    // No frame is stepped after this change: the label has to follow the toggle's own notification
    // at once, not a check made every frame.
    toggle->SetIsOn(false);
    EXPECT_EQ(label->color, Grey);
}

// The order of release must not matter: the claim goes to the button pressed first and stays there
// until its own press is over.
TEST_F(InputWidgetTest, OfTwoFingersOnExclusiveButtonsOnlyTheFirstPressClicks) {
    struct Case {
        const char* name;
        bool releaseSecondFirst;
    };
    for (const Case c : {Case{"first finger lifts first", false}, Case{"second finger lifts first", true}}) {
        SCOPED_TRACE(c.name);
        engine::Button* a = MakeButton("A", 100, 100);
        engine::Button* b = MakeButton("B", 300, 100);
        std::vector<std::string> clicks;
        // The listeners go on before ExclusiveClick is added, because that component takes the
        // existing ones over and leaves the button's onClick empty.
        a->onClick.Add([&] { clicks.push_back("A"); });
        b->onClick.Add([&] { clicks.push_back("B"); });
        a->gameObject()->AddComponent<ExclusiveClick>();
        b->gameObject()->AddComponent<ExclusiveClick>();

        input().BeginTouch(0, {150, 150});
        driver.Step();
        // The second finger lands a frame after the first, so A already holds the claim when B is
        // pressed.
        input().BeginTouch(1, {350, 150});
        driver.Step();
        EXPECT_EQ(ExclusiveClick::selectedObject.Get(), a->gameObject());
        if (c.releaseSecondFirst) {
            // B is released while A is still held, so its press has to end without a click and
            // without disturbing A's claim.
            input().EndTouch(1);
            driver.Step();
            input().EndTouch(0);
        } else {
            input().EndTouch(0);
            driver.Step();
            input().EndTouch(1);
        }
        driver.Step();
        EXPECT_EQ(clicks, std::vector<std::string>{"A"});
        EXPECT_EQ(ExclusiveClick::selectedObject.Get(), nullptr);

        // With the claim over, the other button clicks again, through its taken-over listeners only.
        driver.Tap({350, 150});
        EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
        EXPECT_TRUE(b->onClick.Empty());
        // The next pass puts its buttons in the same places. The listeners also refer to this
        // pass's clicks by reference, so these buttons must not be pressed once it is gone.
        a->gameObject()->SetActive(false);
        b->gameObject()->SetActive(false);
    }
}

// A claim that outlived its holder would block every other exclusive button, so switching the
// component off and destroying it must both release it, even with the finger still down.
TEST_F(InputWidgetTest, AClaimEndsWhenTheClaimingButtonIsSwitchedOffOrDestroyed) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        engine::Button* a = MakeButton("A", 100, 100);
        engine::Button* b = MakeButton("B", 300, 100);
        int bClicks = 0;
        b->onClick.Add([&] { ++bClicks; });
        auto* exclusive = a->gameObject()->AddComponent<ExclusiveClick>();
        b->gameObject()->AddComponent<ExclusiveClick>();

        input().BeginTouch(0, {150, 150});  // held on A
        driver.Step();
        ASSERT_EQ(ExclusiveClick::selectedObject.Get(), a->gameObject());
        driver.Tap({350, 150}, 1);
        EXPECT_EQ(bClicks, 0);  // A holds the claim
        // Just the ExclusiveClick component goes away here; A's button and object remain. The
        // claim must be gone immediately, as no frame is stepped before the check.
        if (destroy)
            engine::DestroyImmediate(exclusive);
        else
            exclusive->SetEnabled(false);
        EXPECT_EQ(ExclusiveClick::selectedObject.Get(), nullptr);
        driver.Tap({350, 150}, 1);
        EXPECT_EQ(bClicks, 1);
        // Lifts the finger that has been down on A all along, so the next pass can begin touch 0
        // afresh.
        input().EndTouch(0);
        driver.Step();
        a->gameObject()->SetActive(false);
        b->gameObject()->SetActive(false);
    }
}

// At 1/30 s a frame, 36 frames last 1.2 s, 12 last 0.4 s and 28 about 0.93 s, against a threshold
// of one second. A press counts as a long press or as a click, never as both.
TEST_F(InputWidgetTest, ALongPressFiresOnceAtItsThresholdAndAShortPressOnlyClicks) {
    struct Case {
        const char* name;
        int heldFrames;  // frames of 1/30 s between the press and the release
        float timeScale;
        int longPresses;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"held 1.2 s", 36, 1, 1, 0},
        {"released after 0.4 s", 12, 1, 0, 1},
        {"held 1.2 s with the game paused", 36, 0, 1, 0},
        {"held just short of the threshold", 28, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A time scale of 0 stops game time, yet the long press is still expected, so the press
        // has to be timed independently of the scale. Each case sets its own scale, which keeps
        // the paused one from leaking into the next.
        app.SetTimeScale(c.timeScale);
        engine::Button* button = MakeButton("Hold", 100, 100);
        auto* control = button->gameObject()->AddComponent<LongPressControl>();
        int longPresses = 0, clicks = 0;
        control->OnLongPressEvent = [&] { ++longPresses; };
        control->OnClickEvent = [&] { ++clicks; };
        input().BeginTouch(0, {150, 150});
        driver.Step(c.heldFrames);
        input().EndTouch(0);
        driver.Step(3);
        EXPECT_EQ(longPresses, c.longPresses);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(control->isPressed);
        button->gameObject()->SetActive(false);
    }
}

TEST_F(InputWidgetTest, ALongPressIsReachedAtTheFrameWhoseTimeMakesTheThreshold) {
    engine::Button* button = MakeButton("Hold", 100, 100);
    auto* control = button->gameObject()->AddComponent<LongPressControl>();
    // Stays at -1 if the event never fires, which makes the frame check below fail.
    int longPressFrame = -1;
    control->OnLongPressEvent = [&] { longPressFrame = static_cast<int>(app.frameCount()); };
    // The touch is taken up by the next frame stepped, and that frame already counts towards the
    // press time.
    long long pressFrame = app.frameCount() + 1;
    float total = 0;
    int expected = 0;
    // Adds up frame times in float to find the number of frames needed. Rounding may put the sum
    // just under or over 1 after 30 additions, so the count is worked out here rather than written
    // as 30.
    while (total < 1.0f) {
        total += 1.0f / 30;
        ++expected;
    }
    input().BeginTouch(0, {150, 150});
    driver.Step(40);
    // Both ends count: if 30 frames are needed, the event comes 29 frames after the press frame.
    EXPECT_EQ(longPressFrame - pressFrame + 1, expected);
    // The timer stops where it crossed the threshold, less than one frame past it. Had it run on
    // for all 40 frames it would read about 1.33.
    EXPECT_GE(control->pressTimer, 1.0f);
    EXPECT_LT(control->pressTimer, 1.0f + 1.0f / 30);
}

TEST_F(InputWidgetTest, PageDotsAreMadeOnceAndReusedWithTheCurrentPageOn) {
    // The blueprint: a row with a toggle group and one dot; the dot is wired into the page dots.
    engine::GameObject* row = TemplatePart("Dots", nullptr);
    auto* group = row->AddComponent<engine::ToggleGroup>();
    auto* blueprint = row->AddComponent<UIBlueprint>();
    engine::GameObject* dot = TemplatePart("Dot", row);
    dot->AddComponent<engine::Image>();
    dot->AddComponent<engine::Toggle>()->SetGroup(group);
    dot->rectTransform()->anchoredPosition = {12, 3};
    blueprint->parts = {dot};

    auto* owner = engine::GameObject::CreateUI("Pages", CanvasTransform());
    owner->SetActive(false);
    auto* builder = owner->AddComponent<UIBuilder>();
    builder->blueprint = blueprint;
    // With automatic building off, switching the owner on leaves Built() null, and the build waits
    // for Initialize.
    builder->SetDoAutoBuildWhenCreated(false);
    builder->referenceOptions = {Wire(0, "Toggle", owner, "original", "PageNation")};
    auto* pages = owner->AddComponent<PageNation>();
    owner->SetActive(true);
    EXPECT_EQ(builder->Built(), nullptr);
    pages->Initialize();
    ASSERT_NE(pages->original.Get(), nullptr);
    // The wired dot serves purely as a template for the copies, so it is hidden and not counted
    // among the pages.
    EXPECT_FALSE(pages->original->gameObject()->activeSelf());

    // Writes the row as one character per dot: '-' for hidden, 'O' for on, 'o' for off. Page 2 of
    // 5 with seven dots made reads "ooOoo--".
    auto shown = [&] {
        std::string states;
        for (auto& t : pages->toggleList)
            states += !t->gameObject()->activeSelf() ? '-' : (t->isOn() ? 'O' : 'o');
        return states;
    };
    // Takes the current page, counted from zero, and then the number of pages.
    pages->Set(0, 7);
    EXPECT_EQ(shown(), "Ooooooo");
    std::vector<engine::Toggle*> made;
    for (auto& t : pages->toggleList) made.push_back(t.Get());
    pages->Set(2, 5);
    EXPECT_EQ(shown(), "ooOoo--");
    // Fewer pages hide the surplus dots instead of destroying them, so the list keeps the same
    // seven toggles in the same order.
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(pages->toggleList[i].Get(), made[i]);
    pages->Set(6, 7);
    EXPECT_EQ(shown(), "ooooooO");
    pages->Set(1, 3);
    EXPECT_EQ(shown(), "oOo----");

    // The dots sit beside the template, where it sits, in their order.
    engine::GameObject* dotRow = pages->original->gameObject()->Parent();
    // Eight children are the hidden template plus the seven dots made for the largest page count.
    EXPECT_EQ(dotRow->Children().size(), 8u);
    EXPECT_EQ(dotRow->Children().back().get(), pages->toggleList.back()->gameObject());
    EXPECT_EQ(pages->toggleList[3]->gameObject()->rectTransform()->anchoredPosition, (engine::Vector2{12, 3}));
}

TEST_F(InputWidgetTest, AnArrowTakesItsTargetsAnchorsPivotPlaceAndTurn) {
    auto* holder = MakeRect("Holder", CanvasTransform(), 300, 200, 400, 400);
    // The target's world turn is 30 from the holder plus its own 15, making 45. The arrow's layer
    // is turned by -10, so the arrow needs a local turn of 55; copying the target's local angle
    // would give 5.
    holder->localEulerAngles = {0, 0, 30};
    auto* target = MakeRect("Target", holder, 20, 40, 80, 60);
    target->anchorMin = {0.2f, 0.1f};
    target->anchorMax = {0.8f, 0.9f};
    target->pivot = {0.3f, 0.7f};
    target->localEulerAngles = {0, 0, 15};
    auto* layer = MakeRect("Layer", CanvasTransform(), 10, 10, 100, 100);
    layer->localEulerAngles = {0, 0, -10};
    auto* arrow = MakeRect("Arrow", layer, 0, 0, 50, 50)->gameObject()->AddComponent<TutorialArrow>();

    arrow->SetTarget(target);
    auto* rect = arrow->gameObject()->rectTransform();
    EXPECT_EQ(rect->anchorMin, target->anchorMin);
    EXPECT_EQ(rect->anchorMax, target->anchorMax);
    EXPECT_EQ(rect->pivot, target->pivot);
    // The parents differ in place, size and turn, so equal local positions would prove nothing.
    // The comparison is made in world space.
    engine::Vector3 want = target->position(), got = rect->position();
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(WorldEulerAngles(rect).z, 45, 1e-4);
}

// A fraction is the distance from the image's lower-left corner divided by its size. The image
// spans 100 to 500 on both axes, so the quarter centred at (200, 400) gives (100/400, 300/400) =
// (0.25, 0.75).
TEST_F(InputWidgetTest, TheWormholeIsPlacedAsFractionsOfTheImageMeasuredFromItsBottom) {
    auto* dim = MakeRect("Dim", CanvasTransform(), 100, 100, 400, 400)->gameObject();
    dim->AddComponent<engine::Image>();
    auto* wormhole = dim->AddComponent<ImageWormhole>();
    // Before any call the hole is the middle half of the image.
    EXPECT_EQ(wormhole->center, (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(wormhole->size, (engine::Vector2{0.5f, 0.5f}));
    driver.Step();

    auto* scaled = MakeRect("Scaled", CanvasTransform(), 0, 0, 1000, 1000);
    // Doubles what lies below it: the child at (50, 50) sized 100 covers 100 to 300 on the canvas,
    // half the image's width, centred at a quarter.
    scaled->localScale = {2, 2, 1};
    struct Case {
        const char* name;
        engine::RectTransform* target;
        engine::Vector2 center, size;
    };
    auto* centred = MakeRect("Centred", CanvasTransform(), 300, 300, 100, 200);
    // Moving the pivot to the middle leaves (300, 300) as the rectangle's centre, so it spans 250
    // to 350 across and 200 to 400 up.
    centred->pivot = {0.5f, 0.5f};
    const std::vector<Case> cases = {
        {"the image's own rectangle", MakeRect("Same", CanvasTransform(), 100, 100, 400, 400), {0.5f, 0.5f}, {1, 1}},
        {"its upper-left quarter", MakeRect("Quarter", CanvasTransform(), 100, 300, 200, 200), {0.25f, 0.75f}, {0.5f, 0.5f}},
        {"a centred pivot", centred, {0.5f, 0.5f}, {0.25f, 0.5f}},
        {"a scaled rectangle (the lower-left quarter)", MakeRect("Double", scaled, 50, 50, 100, 100), {0.25f, 0.25f},
         {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wormhole->SetFromRect(c.target);
        EXPECT_NEAR(wormhole->center.x, c.center.x, 1e-5);
        EXPECT_NEAR(wormhole->center.y, c.center.y, 1e-5);
        EXPECT_NEAR(wormhole->size.x, c.size.x, 1e-5);
        EXPECT_NEAR(wormhole->size.y, c.size.y, 1e-5);
    }
}

TEST_F(InputWidgetTest, TheWormholeDrawsThroughItsOwnMaterialWhileItIsOn) {
    auto* dim = MakeRect("Dim", CanvasTransform(), 0, 0, 400, 400)->gameObject();
    auto* image = dim->AddComponent<engine::Image>();
    auto* wormhole = dim->AddComponent<ImageWormhole>();
    driver.Step();
    ASSERT_NE(image->material, nullptr);
    EXPECT_EQ(image->material, wormhole->material);
    EXPECT_EQ(image->material->shader()->name, "Custom/Sprites/Wormhole");
    EXPECT_FLOAT_EQ(image->material->GetFloat("_WormholeCenterX"), 0.5f);
    EXPECT_FLOAT_EQ(image->material->GetFloat("_WormholeHeight"), 0.5f);

    wormhole->center = {0.25f, 0.75f};
    wormhole->size = {0.1f, 0.2f};
    // The material takes over changes to the public fields when a frame runs, so the step has to
    // come before the values are read.
    driver.Step();
    EXPECT_FLOAT_EQ(image->material->GetFloat("_WormholeCenterX"), 0.25f);
    EXPECT_FLOAT_EQ(image->material->GetFloat("_WormholeCenterY"), 0.75f);
    EXPECT_FLOAT_EQ(image->material->GetFloat("_WormholeWidth"), 0.1f);
    EXPECT_FLOAT_EQ(image->material->GetFloat("_WormholeHeight"), 0.2f);

    auto previous = image->material;
    // Switching off and, further down, destroying the component both have to put the default
    // material back at once, since no frame is stepped in between.
    wormhole->SetEnabled(false);
    EXPECT_EQ(image->material->shader()->name, "UI/Default");
    wormhole->SetEnabled(true);
    EXPECT_EQ(image->material->shader()->name, "Custom/Sprites/Wormhole");
    EXPECT_NE(image->material, previous);  // a new material each time it is switched on
    engine::DestroyImmediate(wormhole);
    EXPECT_EQ(image->material->shader()->name, "UI/Default");
}
