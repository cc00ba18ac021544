/*
 * Plays input through UITestDriver and checks what the UI or raw Input makes of it. The driver
 * finds a button by label or path and presses it, pinches with two fingers or sends the back key,
 * running the frames these need. Screen1 supplies two buttons that count their clicks, and
 * PinchReader watches touches from its Update. The Engine must be made before Screen1, because the
 * builders work on Engine::Current().
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Selectable.h"
#include "engine/UITestDriver.h"
#include "engine/VideoPlayer.h"

using namespace engine;
using namespace uitest;

namespace {
struct Screen1 {
    Button* ok;
    Button* cancel;
    int okClicks = 0, cancelClicks = 0;

    Screen1() {
        SetScreen(1000, 1000);
        MakeEventSystem();
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform* panel = MakeStretched("Panel", canvas->transform());
        ok = MakeImage("Ok", panel, 100, 100, 300, 100)->gameObject()->AddComponent<Button>();
        auto* label = MakeStretched("Label", ok->transform())->gameObject()->AddComponent<Text>();
        label->text = "<color=#ff0000>OK</color>";
        // A press on Ok goes past its label to the image beneath; the label of Cancel keeps the
        // default setting.
        label->raycastTarget = false;
        cancel = MakeImage("Cancel", panel, 500, 100, 300, 100)->gameObject()->AddComponent<Button>();
        MakeStretched("Label", cancel->transform())->gameObject()->AddComponent<Text>()->text = "キャンセル";
        // The handlers hold `this`, so a Screen1 must not be copied or moved and must outlive the
        // last click.
        ok->onClick.Add([this] { ++okClicks; });
        cancel->onClick.Add([this] { ++cancelClicks; });
    }
};

// Reads two-finger touches the way a pinch-zoom reads them: the second finger's phase decides.
struct PinchReader : Component {
    ENGINE_COMPONENT(PinchReader)
    float last = 0, total = 0;
    int backKeys = 0;
    void Update() override {
        Input& in = Engine::Current().Get<Input>();
        // Checked before the touch count, as the return below would otherwise skip the key
        // whenever two fingers are not down.
        if (in.GetKeyDown(KeyCode::Escape)) ++backKeys;
        if (in.touchCount() != 2) return;
        float d = Vector2::Distance(in.GetTouch(0).position, in.GetTouch(1).position);
        TouchPhase p = in.GetTouch(1).phase;
        // Began only sets the baseline, so the gap between two pinches adds nothing to the total.
        if (p == TouchPhase::Began || p == TouchPhase::Ended) {
            last = d;
        } else if (p == TouchPhase::Moved) {
            total += d - last;
            last = d;
        }
    }
};
}  // namespace

TEST(UITestDriver, ButtonsArePressedByLabelWithOrWithoutMarkupOrByPath) {
    Engine e;
    Screen1 s;
    UITestDriver driver(e);
    EXPECT_TRUE(driver.PressButton("OK"));
    EXPECT_TRUE(driver.PressButton("<color=#ff0000>OK</color>"));
    EXPECT_TRUE(driver.PressButton("キャンセル"));
    EXPECT_TRUE(driver.PressButton("Canvas/Panel/Cancel"));
    // Two each: Ok by plain and by marked-up label, Cancel by label and by path.
    EXPECT_EQ(s.okClicks, 2);
    EXPECT_EQ(s.cancelClicks, 2);
    EXPECT_FALSE(driver.PressButton("はい"));
    EXPECT_EQ(driver.Find("Canvas/Panel/Ok"), s.ok->gameObject());
    EXPECT_EQ(driver.Find("Canvas/Nothing"), nullptr);
}

TEST(UITestDriver, APressThatSomethingCoversIsReportedAndDoesNotClick) {
    Engine e;
    Screen1 s;
    // Sorting order 50 puts this canvas above the default 0, and the shade fills the whole screen.
    Canvas* cover = MakeCanvas("Cover", 50);
    MakeImage("Shade", cover->transform(), 0, 0, 1000, 1000);
    UITestDriver driver(e);
    EXPECT_FALSE(driver.PressButton("OK"));
    EXPECT_EQ(s.okClicks, 0);
    // With the cover gone, the button's own inactive state is the only reason left for the press
    // to fail.
    cover->gameObject()->SetActive(false);
    s.ok->gameObject()->SetActive(false);
    EXPECT_FALSE(driver.PressButton("OK"));  // an inactive button is not found by its label
    EXPECT_EQ(s.okClicks, 0);
}

TEST(UITestDriver, APinchMovesTwoFingersApartAndTheBackKeyIsDownForOneFrame) {
    Engine e;
    auto* reader = GameObject::Create("Reader")->AddComponent<PinchReader>();
    UITestDriver driver(e);
    driver.Pinch({500, 500}, 100, 300, 4);
    EXPECT_NEAR(reader->total, 200, 1e-3f);
    driver.Pinch({500, 500}, 300, 150, 3);
    // The total carries on from the first pinch: 200 + (150 - 300) = 50.
    EXPECT_NEAR(reader->total, 50, 1e-3f);
    EXPECT_EQ(e.Get<Input>().GetTouch(1).phase, TouchPhase::Ended);  // lifted in the last frame
    driver.PressBackKey();
    EXPECT_EQ(e.Get<Input>().touchCount(), 0);
    // Further frames would raise the count if the key stayed down.
    driver.Step(3);
    EXPECT_EQ(reader->backKeys, 1);
}

TEST(FullScreenMovie, ATapWhileItPlaysEndsTheMovieAndReachesNoButton) {
    Engine e;
    Screen1 s;
    UITestDriver driver(e);
    auto& video = e.Get<Video>();
    // The movie is registered with a length of 2.0, which lets it run out by itself later on.
    video.RegisterMovie("Movie/Opening.mp4", 2.0);
    video.PlayFullScreenMovie("Movie/Opening.mp4", Color::black(), FullScreenMovieControlMode::CancelOnInput,
                              FullScreenMovieScalingMode::None);
    // The tap is used up by ending the movie, so it must not click the button underneath as well.
    driver.PressButton("OK");
    EXPECT_FALSE(video.IsFullScreenMoviePlaying());
    EXPECT_TRUE(video.FullScreenMovies().back().cancelled);
    EXPECT_EQ(s.okClicks, 0);
    // Once it has gone the screen takes taps again.
    driver.PressButton("OK");
    EXPECT_EQ(s.okClicks, 1);

    // A movie that taps do not cancel swallows them until its end.
    video.PlayFullScreenMovie("Movie/Opening.mp4", Color::black(), FullScreenMovieControlMode::Full,
                              FullScreenMovieScalingMode::None);
    driver.PressButton("OK");
    EXPECT_TRUE(video.IsFullScreenMoviePlaying());
    EXPECT_EQ(s.okClicks, 1);
    // Enough frames for the movie to reach its end without a tap.
    driver.Step(60);
    EXPECT_FALSE(video.IsFullScreenMoviePlaying());
    driver.PressButton("OK");
    EXPECT_EQ(s.okClicks, 2);
}

TEST(Input, WithMultiTouchOffASecondFingerIsNotSeenUntilItLiftsAndGoesDownAgain) {
    Engine e;
    UITestDriver driver(e);
    Input& input = e.Get<Input>();
    input.SetMultiTouchEnabled(false);
    input.BeginTouch(0, {100, 100});
    input.BeginTouch(1, {500, 500});
    driver.Step(2);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    // Finger 1 was ignored when it went down, so its move and its later lift have no touch to act
    // on.
    input.MoveTouch(1, {520, 520});
    input.EndTouch(0);
    driver.Step();
    input.EndTouch(1);
    driver.Step(2);
    EXPECT_EQ(input.touchCount(), 0);
    // Alone on the screen, finger 1 is seen; with multi-touch on again, two fingers are.
    input.BeginTouch(1, {500, 500});
    driver.Step();
    EXPECT_EQ(input.touchCount(), 1);
    // Finger 1 is still held here, so finger 0 joins it as the second touch.
    input.SetMultiTouchEnabled(true);
    input.BeginTouch(0, {100, 100});
    driver.Step();
    EXPECT_EQ(input.touchCount(), 2);
}
