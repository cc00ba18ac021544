// The client in a window on a display of the test's own (Xvfb), played as a person plays it: real X
// input events through the window (XTest), frames stepped by the test, and screenshots read back from
// the display, checked by their pixels where the UI tree places what must be seen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Wiring.h"
#include "battle/controller/BattleSceneController.h"
#include "battle/director/BattleDirector.h"
#include "battle/engine/Battle.h"
#include "battle/hud/BattleUI.h"
#include "data/DatabaseAccess.h"
#include "engine/Boot.h"
#include "engine/Configuration.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Selectable.h"
#include "engine/TempFolder.h"
#include "engine/UITestDriver.h"
#include "engine/VideoPlayer.h"
#include "framework/SafeArea.h"
#include "framework/SceneStacker.h"
#include "framework/TransitionSceneController.h"
#include "screens/title/MessageBoxUserPolicy.h"
#include "support/FirstLaunch.h"
#include "support/ReadCommand.h"
#include "ui/MessageBoxManager.h"
#include "window/DrawList.h"
#include "window/Window.h"
// Last: the X11 headers define names such as None and KeyCode.
#include "support/XvfbDisplay.h"

namespace window_tests {
namespace {

constexpr int kWidth = static_cast<int>(game::SafeArea::FixedWidth);
constexpr int kHeight = static_cast<int>(game::SafeArea::FixedHeight);

uint32_t Rgb(engine::Color c) {
    auto channel = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

class WindowPlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display->Error().empty()) << display->Error();
        setenv("DISPLAY", display->Name().c_str(), 1);
        const char* argv[] = {"client"};
        std::string error;
        ASSERT_TRUE(engine::Configuration::Global().Load(1, argv, &error)) << error;
        engine.Get<engine::DataFolder>().SetPath(data.Path());
        engine.Get<engine::Resources>().SetRoot(CLIENT_SOURCE_DIR "/content/resources");
        engine::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        ASSERT_TRUE(window.Open(options, &error)) << error;
        ASSERT_EQ(window.PixelWidth(), kWidth);
        ASSERT_EQ(window.PixelHeight(), kHeight);
    }
    void TearDown() override { game::DatabaseAccess::Close(); }

    void Boot() {
        auto& boot = engine.Get<engine::Boot>();
        game::app::Wire(boot);
        ASSERT_NE(boot.Start(game::app::FirstScene), nullptr);
    }

    // One frame as the client runs it in a window.
    void Frame() {
        window.PumpEvents();
        engine.Step(1.0f / 30);
        window.Draw();
    }
    bool RunUntil(const std::function<bool()>& condition, int cap = 3000) {
        for (int frame = 0; frame < cap; ++frame) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }

    engine::Input& Input() { return engine.Get<engine::Input>(); }

    // A left click at a screen point of the engine: the pointer moves there, the button goes down
    // and, once the engine has the finger, up again.
    [[nodiscard]] bool Click(engine::Vector2 point) {
        const engine::Vector2 pixel = window.WindowPixel(point);
        display->MoveTo(window.NativeWindowId(), static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        display->Button(1, true);
        if (!RunUntil([this] { return Input().touchCount() > 0; }, 60)) return false;
        display->Button(1, false);
        return RunUntil([this] { return Input().touchCount() == 0; }, 60);
    }
    // A click at the centre of an object once it is the topmost under the pointer.
    [[nodiscard]] bool Click(const engine::GameObject* target) {
        // A box may still be opening: its controls take presses once it stands.
        return RunUntil([&] { return Reaches(target); }, 90) && Click(engine::ScreenRectOf(target).center());
    }
    // Whether a press at the centre of the object would reach it (the topmost hit is it or under it).
    bool Reaches(const engine::GameObject* target) const {
        if (!target) return false;
        const auto hits = driver.HitsAt(engine::ScreenRectOf(target).center());
        for (const engine::GameObject* g = hits.empty() ? nullptr : hits.front(); g; g = g->Parent())
            if (g == target) return true;
        return false;
    }
    [[nodiscard]] bool ClickButton(std::string_view label) {
        engine::Button* button = driver.FindButton(label);
        return button && Click(button->gameObject());
    }

    std::vector<std::string> Screens() const { return test_support::MainStackScreens(); }
    bool Settled() const { return test_support::StacksSettled(); }
    static game::MessageBoxUserPolicy* PolicyBox() {
        auto* manager = game::MessageBoxManager::Instance();
        for (int i = 0; manager && i < manager->ActiveMessageBoxCount(); ++i)
            if (auto* box = dynamic_cast<game::MessageBoxUserPolicy*>(manager->GetMessageBoxAtIndex(i))) return box;
        return nullptr;
    }
    static int OpenBoxes() {
        auto* manager = game::MessageBoxManager::Instance();
        return manager ? manager->ActiveMessageBoxCount() : 0;
    }

    Screenshot Shoot() { return display->Capture(window.NativeWindowId(), kWidth, kHeight); }

    // The window pixels of an object's rectangle (rows from the top), shrunk by `inset` on each side.
    struct Region {
        int x0, y0, x1, y1;
    };
    Region RegionOf(const engine::GameObject* g, int inset = 0) const {
        const engine::Rect r = engine::ScreenRectOf(g);
        const engine::Vector2 topLeft = window.WindowPixel({r.xMin(), r.yMax()});
        const engine::Vector2 bottomRight = window.WindowPixel({r.xMax(), r.yMin()});
        return {std::max(0, static_cast<int>(topLeft.x) + inset), std::max(0, static_cast<int>(topLeft.y) + inset),
                std::min(kWidth, static_cast<int>(bottomRight.x) - inset),
                std::min(kHeight, static_cast<int>(bottomRight.y) - inset)};
    }
    // Pixels of the region near the colour.
    static int Count(const Screenshot& shot, const Region& region, uint32_t rgb, int tolerance = 24) {
        int n = 0;
        for (int y = region.y0; y < region.y1; ++y)
            for (int x = region.x0; x < region.x1; ++x) n += Near(shot.At(x, y), rgb, tolerance);
        return n;
    }
    static int Area(const Region& r) { return std::max(0, r.x1 - r.x0) * std::max(0, r.y1 - r.y0); }

    // A label is drawn: glyph strokes of its colour cover part of its rectangle, not none and not all
    // of it.
    void ExpectTextDrawn(const Screenshot& shot, const engine::Text* text, const std::string& what) {
        ASSERT_NE(text, nullptr) << what;
        const Region region = RegionOf(text->gameObject());
        const int strokes = Count(shot, region, Rgb(text->color), 40);
        EXPECT_GT(strokes, 40) << what << " \"" << text->text << "\" leaves no strokes";
        EXPECT_LT(strokes, Area(region) / 2) << what << " \"" << text->text << "\" fills its whole box";
    }
    // An image is drawn in its colour: most of its inside (away from the outline and any label) has it.
    void ExpectBoxDrawn(const Screenshot& shot, const engine::Image* image, const std::string& what,
                        float share = 0.5f) {
        ASSERT_NE(image, nullptr) << what;
        const Region region = RegionOf(image->gameObject(), 3);
        ASSERT_GT(Area(region), 0) << what;
        EXPECT_GT(Count(shot, region, Rgb(image->color)), static_cast<int>(static_cast<float>(Area(region)) * share))
            << what;
    }

    static void SetUpTestSuite() { display = std::make_unique<XvfbDisplay>(kWidth, kHeight); }
    static void TearDownTestSuite() { display.reset(); }
    static inline std::unique_ptr<XvfbDisplay> display;
    TempFolder data;
    engine::Engine engine;
    engine::Window window{engine};
    engine::UITestDriver driver{engine};
};

TEST_F(WindowPlay, TheFirstLaunchPlaysByRealInputToTheTitleAndTheTutorialBattle) {
    Boot();
    ASSERT_TRUE(RunUntil([this] { return Screens() == std::vector<std::string>{"Title"} && Settled(); }));
    // The title's movie: a click ends it.
    ASSERT_TRUE(RunUntil([this] { return engine.Get<engine::Video>().IsFullScreenMoviePlaying(); }));
    ASSERT_TRUE(Click(engine::Vector2{960, 540}));
    ASSERT_FALSE(engine.Get<engine::Video>().IsFullScreenMoviePlaying());
    Frame();

    // The title as the window shows it: the background and the logo in their colours, its labels
    // (Japanese in Noto Sans CJK) as strokes in their rectangles.
    {
        const Screenshot title = Shoot();
        ASSERT_EQ(title.width, kWidth);
        auto image = [this](const char* path) {
            const engine::GameObject* g = driver.Find(path);
            return g ? g->GetComponent<engine::Image>() : nullptr;
        };
        ExpectBoxDrawn(title, image("Title/TitleLogo"), "the logo", 0.9f);
        ExpectBoxDrawn(title, image("Title/Background"), "the background", 0.5f);
        // Every label the title shows (its version and the buttons of a first launch).
        int labels = 0;
        for (const engine::Text* text : driver.Find("Title")->GetComponentsInChildren<engine::Text>()) {
            if (!text->isActiveAndEnabled() || text->GetParsedText().empty()) continue;
            ExpectTextDrawn(title, text, text->gameObject()->name);
            ++labels;
        }
        EXPECT_GT(labels, 0);
    }

    // The policy: a click on the title, its check box and OK lead to the tutorial's stage select.
    ASSERT_TRUE(Click(driver.Find("Title/Background")));
    ASSERT_TRUE(RunUntil([] { return PolicyBox() != nullptr; }, 60));
    ASSERT_TRUE(Click(PolicyBox()->checkToggle->gameObject()));
    ASSERT_TRUE(ClickButton("OK"));
    ASSERT_TRUE(
        RunUntil([this] { return Screens() == std::vector<std::string>{"Title", "StageSelect"} && Settled(); }));

    // The stage select offers the tutorial's battle; a click on "出陣" starts it.
    ASSERT_TRUE(RunUntil([this] {
        engine::Button* go = driver.FindButton("出陣");
        return go && Reaches(go->gameObject()) && OpenBoxes() == 0 && Settled();
    }));
    ASSERT_TRUE(ClickButton("出陣"));
    game::BattleUI* hud = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto* controller = engine.FindObjectOfType<game::BattleSceneController>();
        auto* director = controller ? controller->Director() : nullptr;
        hud = director ? director->UI() : nullptr;
        return director && director->Battle() && director->Battle()->HasBegun() && Settled() &&
               Screens().back() == "Battle";
    }));
    // The tutorial's first box is answered by a click on its OK; the HUD then stands clear of boxes.
    ASSERT_TRUE(RunUntil([] { return OpenBoxes() > 0; }, 300));
    ASSERT_TRUE(ClickButton("OK"));
    ASSERT_TRUE(RunUntil([] { return OpenBoxes() == 0; }, 60));
    Frame();

    // The battle's HUD: the money and the stage name as text, the pause control in its colour.
    const Screenshot battle = Shoot();
    ASSERT_NE(hud, nullptr);
    ExpectTextDrawn(battle, hud->moneyText.Get(), "the money");
    if (hud->stageNameText.Get() && !hud->stageNameText->text.empty())
        ExpectTextDrawn(battle, hud->stageNameText.Get(), "the stage name");
    ASSERT_NE(hud->pauseButton.Get(), nullptr);
    ExpectBoxDrawn(battle, hud->pauseButton->GetComponent<engine::Image>(), "the pause button", 0.3f);
}

TEST_F(WindowPlay, EscapeIsTheBackKeyAndClosingTheWindowQuitsAsTheQuitBoxWould) {
    Boot();
    ASSERT_TRUE(RunUntil([this] { return Screens() == std::vector<std::string>{"Title"} && Settled(); }));
    ASSERT_TRUE(RunUntil([this] { return engine.Get<engine::Video>().IsFullScreenMoviePlaying(); }));
    ASSERT_TRUE(Click(engine::Vector2{960, 540}));
    Frame();
    ASSERT_EQ(OpenBoxes(), 0);

    // The pointer rests on the window, whose keys then come to it.
    display->MoveTo(window.NativeWindowId(), 960, 540);
    display->Key(XK_Escape, true);
    ASSERT_TRUE(RunUntil([this] { return Input().GetKey(engine::KeyCode::Escape); }, 60));
    display->Key(XK_Escape, false);
    ASSERT_TRUE(RunUntil([] { return OpenBoxes() > 0; }, 60)) << "the back key shows no box";
    EXPECT_FALSE(engine.Get<engine::Device>().QuitRequested());

    display->Close(window.NativeWindowId());
    EXPECT_TRUE(RunUntil([this] { return engine.Get<engine::Device>().QuitRequested(); }, 60));
}

// The executable itself: in a window on the display it runs its frames and reports; without a display
// it ends at once with the reason.
TEST_F(WindowPlay, TheClientOpensItsWindowOnTheDisplayAndWithoutOneSaysSo) {
    auto run = [](const std::string& environment, int* status) {
        const std::string command = "env " + environment + " CLIENT_CONFIG='" CLIENT_SOURCE_DIR
                                    "/config/development.json' CLIENT_DATA_DIR='" + std::string(CLIENT_BINARY_DIR) +
                                    "/test-data/window-client' '" CLIENT_EXECUTABLE "' --window --frames 5 2>&1";
        return test_support::ReadCommand(command, status);
    };
    int status = -1;
    const std::string shown = run("DISPLAY=" + display->Name(), &status);
    EXPECT_EQ(status, 0) << shown;
    EXPECT_NE(shown.find("client: 5 frames at 30 fps"), std::string::npos) << shown;
    const std::string refused = run("-u DISPLAY -u WAYLAND_DISPLAY", &status);
    EXPECT_EQ(status, 1) << refused;
    EXPECT_NE(refused.find("client: no display for the window"), std::string::npos) << refused;
}


// The README's first command with a display: the script starts its own test server and opens the
// client's window on the display, in a fresh data folder of the run (the server starts empty each time),
// from whatever folder it is started in; nothing of the run is left behind.
TEST_F(WindowPlay, TheRunScriptOpensTheWindowInAFreshDataFolderOfItsOwn) {
    TempFolder home;
    std::filesystem::create_directories(home.Path() + "/tmp");
    const std::string command = "cd / && exec env -u WAYLAND_DISPLAY -u CLIENT_SERVER_CONFIG_HOST DISPLAY=" +
                                display->Name() + " HOME='" + home.Path() + "' XDG_DATA_HOME='" + home.Path() +
                                "/share' CLIENT_DATA_DIR='" + home.Path() + "/data' TMPDIR='" + home.Path() +
                                "/tmp' BUILD_DIR='" CLIENT_BINARY_DIR "' JOBS=1 '" CLIENT_SOURCE_DIR
                                "/scripts/run' --frames 5 2>&1";
    int status = -1;
    const std::string out = test_support::ReadCommand(command, &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("run: test server on http://127.0.0.1:"), std::string::npos) << out;
    EXPECT_NE(out.find("client: 5 frames at 30 fps"), std::string::npos) << out;
    EXPECT_NE(out.find("client: database open at " + home.Path() + "/tmp/"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::is_empty(home.Path() + "/tmp"));
    EXPECT_FALSE(std::filesystem::exists(home.Path() + "/data"));
    EXPECT_FALSE(std::filesystem::exists(home.Path() + "/share"));
}

}  // namespace
}  // namespace window_tests
