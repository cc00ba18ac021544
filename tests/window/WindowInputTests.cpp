// The window on a display of the test's own (Xvfb), driven by real X input events (XTest) and read
// back from the display: what it draws, and the mouse, the keys and the close as the engine's input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/UiFixture.h"
#include "window/Window.h"
// Last: the X11 headers define names such as None and KeyCode.
#include "support/XvfbDisplay.h"

namespace window_tests {
namespace {

using namespace uitest;
using Fingers = std::vector<std::pair<int, Vector2>>;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display->Error().empty()) << display->Error();
        setenv("DISPLAY", display->Name().c_str(), 1);
        std::string error;
        ASSERT_TRUE(window.Open({}, &error)) << error;
        ASSERT_EQ(window.PixelWidth(), kWidth);
        ASSERT_EQ(window.PixelHeight(), kHeight);
        id = window.NativeWindowId();
        ASSERT_NE(id, 0u);
    }
    void Frame() {
        window.PumpEvents();
        engine.Step(1.0f / 30);
        window.Draw();
    }
    bool RunUntil(const std::function<bool()>& condition, int cap = 60) {
        for (int frame = 0; frame < cap; ++frame) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }
    Input& input() { return engine.Get<Input>(); }
    Fingers Touches() {
        Fingers fingers;
        for (const Touch& t : input().touches()) fingers.emplace_back(t.fingerId, t.position);
        return fingers;
    }

    static void SetUpTestSuite() { display = std::make_unique<XvfbDisplay>(kWidth, kHeight); }
    static void TearDownTestSuite() { display.reset(); }
    static inline std::unique_ptr<XvfbDisplay> display;
    Engine engine;
    engine::Window window{engine};
    unsigned long id = 0;
};

TEST_F(WindowTest, OpensAtTheDesignResolutionAndDrawsBoxesInTheirColoursAndJapaneseText) {
    EXPECT_EQ(engine.Get<Device>().screenWidth, kWidth);
    EXPECT_EQ(engine.Get<Device>().screenHeight, kHeight);
    Canvas* canvas = MakeCanvas("Canvas");
    Image* box = MakeImage("Box", canvas->transform(), 100, 100, 400, 200);  // bottom-left origin
    box->color = Color(1, 0, 0, 1);
    Text* label = MakeRect("Label", canvas->transform(), 1000, 800, 600, 120)->gameObject()->AddComponent<Text>();
    label->text = "出陣する";
    label->fontSize = 80;
    label->color = Color(0, 1, 0, 1);
    Frame();
    Frame();
    const Screenshot shot = display->Capture(id, kWidth, kHeight);
    ASSERT_EQ(shot.width, kWidth);
    // The box: rows from the top, so its 200 rows end 100 above the bottom.
    EXPECT_EQ(shot.At(300, kHeight - 200), 0xFF0000u);
    EXPECT_EQ(shot.At(300, kHeight - 50), 0x000000u);
    // The label: green strokes inside its rectangle, none outside.
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool green = shot.At(x, y) == 0x00FF00u;
            const bool in = x >= 1000 && x < 1600 && y >= kHeight - 920 && y < kHeight - 800;
            (in ? inside : outside) += green;
        }
    EXPECT_GT(inside, 500);
    EXPECT_LT(inside, 600 * 120 / 2);
    EXPECT_EQ(outside, 0);
}

TEST_F(WindowTest, MouseButtonsAndCtrlBecomeTheEnginesFingers) {
    // The right button is finger 1.
    display->MoveTo(id, 300, 200);
    display->Button(3, true);
    ASSERT_TRUE(RunUntil([&] { return Touches() == Fingers{{1, {300, kHeight - 200.0f}}}; }));
    display->Button(3, false);
    ASSERT_TRUE(RunUntil([this] { return input().touchCount() == 0; }));

    // The left button is finger 0, and follows the pointer while held.
    display->MoveTo(id, 100, 100);
    display->Button(1, true);
    ASSERT_TRUE(RunUntil([&] { return Touches() == Fingers{{0, {100, 980}}}; }));
    display->MoveTo(id, 150, 120);
    ASSERT_TRUE(RunUntil([&] { return Touches() == Fingers{{0, {150, 960}}}; }));
    display->Button(1, false);
    ASSERT_TRUE(RunUntil([this] { return input().touchCount() == 0; }));

    // With Ctrl the left button puts down two fingers, mirrored about the centre: a pinch.
    display->Key(XK_Control_L, true);
    display->MoveTo(id, 600, 500);
    display->Button(1, true);
    ASSERT_TRUE(RunUntil([&] { return Touches() == Fingers{{0, {600, 580}}, {1, {1320, 500}}}; }));
    display->MoveTo(id, 500, 500);
    ASSERT_TRUE(RunUntil([&] { return Touches() == Fingers{{0, {500, 580}}, {1, {1420, 500}}}; }));
    display->Button(1, false);
    display->Key(XK_Control_L, false);
    ASSERT_TRUE(RunUntil([this] { return input().touchCount() == 0; }));
}

TEST_F(WindowTest, EscapeIsTheBackKeyAndClosingTheWindowQuits) {
    display->MoveTo(id, 960, 540);
    display->Key(XK_Escape, true);
    ASSERT_TRUE(RunUntil([this] { return input().GetKeyDown(engine::KeyCode::Escape); }));
    display->Key(XK_Escape, false);
    ASSERT_TRUE(RunUntil([this] { return input().GetKeyUp(engine::KeyCode::Escape); }));
    EXPECT_FALSE(engine.Get<Device>().QuitRequested());

    display->Close(id);
    EXPECT_TRUE(RunUntil([this] { return engine.Get<Device>().QuitRequested(); }));
}

TEST(WindowWithoutDisplay, OpeningFailsWithTheReason) {
    const char* before = std::getenv("DISPLAY");
    const std::string saved = before ? before : "";
    setenv("DISPLAY", ":999999", 1);
    Engine engine;
    engine::Window window(engine);
    std::string error;
    EXPECT_FALSE(window.Open({}, &error));
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(error.rfind("no display for the window", 0), 0u) << error;
    EXPECT_EQ(engine.Get<Device>().screenWidth, 1080) << "the screen stays as it was";
    if (before) setenv("DISPLAY", saved.c_str(), 1); else unsetenv("DISPLAY");
}

}  // namespace
}  // namespace window_tests
