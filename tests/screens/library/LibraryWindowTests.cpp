// The library detail's window modes and pinch zoom, with real two-finger input: the page view's
// geometry during and after the change, the zoom only in the full window and its clamps, the pager
// held while two fingers touch, and the reset.
#include <gtest/gtest.h>

#include "LibraryTestSupport.h"

namespace librarytest {
namespace {

using State = game::LibraryDetailWindowController::WindowState;

class LibraryWindow : public LibraryTest {
public:
    void SetUp() override {
        LibraryTest::SetUp();
        MeetEnemies({101, 102, 103, 104});
        OpenList();
        ASSERT_TRUE(TapObject("Library/Tabs/TabEnemies"));
        run->Step(3);
        ASSERT_TRUE(TapSlot(false, 0, 1));
        ASSERT_TRUE(WaitForDetail());
        ASSERT_EQ(Window()->scrollerSnap->GetCellIndex(), 1) << "entry 1 of 4 opens on page 1";
    }
    game::LibraryDetailWindowController* Window() { return Detail()->windowControler.Get(); }
    game::LibraryDetailCharaZoomController* Zoom() { return Window()->zoomController.Get(); }
    float ContentX() { return Window()->scrollViewContentRectTra->anchoredPosition.x; }
    float PageScale() { return Detail()->charaScrollView->GetCurrentCharaCellView()->GetScaleRoot()->localScale.x; }
    engine::Vector2 PagesCentre() { return *run->driver.ScreenPointOf(run->driver.Find("LibraryDetail/Pages")); }

    // Two fingers go down `from` pixels apart around the page view's centre and move to `to` apart
    // over `frames` frames; they stay down.
    void PinchAndHold(float from, float to, int frames) {
        engine::Input& input = run->driver.input();
        const engine::Vector2 centre = PagesCentre();
        input.BeginTouch(0, {centre.x - from / 2, centre.y});
        input.BeginTouch(1, {centre.x + from / 2, centre.y});
        run->Step();
        for (int i = 1; i <= frames; ++i) {
            const float d = from + (to - from) * static_cast<float>(i) / static_cast<float>(frames);
            input.MoveTouch(0, {centre.x - d / 2, centre.y});
            input.MoveTouch(1, {centre.x + d / 2, centre.y});
            run->Step();
        }
    }
    // The fingers' drag of the pages springs back before the buttons act again.
    bool Settle() {
        return run->RunUntil([] { return game::LibraryDetailInputStatus::IsOperation(); }, {60});
    }
    void Lift() {
        run->driver.input().EndTouch(0);
        run->driver.input().EndTouch(1);
        run->Step();
    }
    bool ModeSettled(State state) {
        return run->RunUntil([this, state] {
            return Window()->currentUIWindowState == state && Window()->currentCharaViewState == state &&
                   Window()->currentChangeCount == 0;
        }, {300});
    }
};

// Full window on page 1 of 4: during the change no mode button is shown, the page view takes no
// touches and the content slides from -1332 to -1920 in step with the page size; at the end the
// pager's cell is 1920 x 940, the zoom is on with its pivot shifted and the back button is shown.
TEST_F(LibraryWindow, TheFullWindowResizesThePageViewAroundTheCurrentPage) {
    EXPECT_TRUE(Shown("LibraryDetail/FullWindowButton"));
    EXPECT_FALSE(Shown("LibraryDetail/DefaultWindowButton"));
    EXPECT_FLOAT_EQ(ContentX(), -1332);
    ASSERT_TRUE(Tap("全体表示"));
    EXPECT_FALSE(Shown("LibraryDetail/FullWindowButton"));
    EXPECT_FALSE(Shown("LibraryDetail/DefaultWindowButton"));
    EXPECT_FALSE(Window()->GetCanvas()->blocksRaycasts);
    EXPECT_FALSE(Zoom()->isZoomEnable);
    std::vector<float> xs;
    ASSERT_TRUE(run->RunUntil([this] { return Window()->currentCharaViewState == State::FULL_WINDOW; }, {60}, [&] {
        xs.push_back(ContentX());
        EXPECT_FLOAT_EQ(ContentX(), -Window()->scrollViewRectTra->sizeDelta.x) << "the current page stays in view";
    }));
    ASSERT_FALSE(xs.empty());
    for (float x : xs) {
        EXPECT_LE(x, -1332);
        EXPECT_GE(x, -1920);
    }
    EXPECT_FLOAT_EQ(xs.back(), -1920);
    ASSERT_TRUE(ModeSettled(State::FULL_WINDOW));
    EXPECT_EQ(Window()->scrollerSnap->cellSize.x, 1920);
    EXPECT_EQ(Window()->scrollerSnap->cellSize.y, 940);
    EXPECT_EQ(Window()->scrollViewRectTra->anchoredPosition.x, 0);
    EXPECT_EQ(Window()->scrollViewRectTra->anchoredPosition.y, 70);
    EXPECT_TRUE(Zoom()->isZoomEnable);
    EXPECT_EQ(Zoom()->scaleTarget->localPosition.x, -27);
    EXPECT_EQ(Zoom()->scaleTarget->localPosition.y, -230);
    EXPECT_TRUE(Shown("LibraryDetail/DefaultWindowButton"));
    EXPECT_FALSE(Shown("LibraryDetail/FullWindowButton"));
    EXPECT_TRUE(Window()->GetCanvas()->blocksRaycasts);
}

// In the default window a pinch does nothing.
TEST_F(LibraryWindow, PinchingInTheDefaultWindowDoesNothing) {
    run->driver.Pinch(PagesCentre(), 200, 400, 10);
    run->Step(2);
    EXPECT_FLOAT_EQ(PageScale(), 1);
    EXPECT_FALSE(Shown("LibraryDetail/ZoomResetButton"));
}

// In the full window the scale follows the fingers (100 pixels further apart: one more), within 0.5
// and 3; the pager cannot change page while two fingers touch; the reset button shows once the
// scale leaves 1 and tweens it back; paging is possible again from the next frame.
TEST_F(LibraryWindow, ThePinchZoomsWithinItsClampsAndHoldsThePager) {
    ASSERT_TRUE(Tap("全体表示"));
    ASSERT_TRUE(ModeSettled(State::FULL_WINDOW));
    PinchAndHold(200, 300, 10);
    EXPECT_NEAR(PageScale(), 2, 0.01f);
    EXPECT_FALSE(Window()->scrollerSnap->CanChanging()) << "two fingers hold the pager";
    run->Step();
    EXPECT_TRUE(Shown("LibraryDetail/ZoomResetButton"));
    Lift();
    run->Step();
    EXPECT_TRUE(Window()->scrollerSnap->CanChanging());

    run->driver.Pinch(PagesCentre(), 200, 600, 10);
    run->Step();
    EXPECT_NEAR(PageScale(), 3, 0.001f) << "at most 3";
    run->driver.Pinch(PagesCentre(), 700, 100, 10);
    run->Step();
    EXPECT_NEAR(PageScale(), 0.5f, 0.001f) << "at least 0.5";
    EXPECT_EQ(Detail()->charaScrollView->scrollerSnap->GetCellIndex(), 1) << "no pinch changed the page";

    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Tap("等倍に戻す"));
    EXPECT_FALSE(Shown("LibraryDetail/ZoomResetButton"));
    ASSERT_TRUE(run->RunUntil([this] { return PageScale() == 1; }, {60}));
    run->Step(2);
    EXPECT_TRUE(Window()->scrollerSnap->CanChanging());
    EXPECT_FALSE(Zoom()->isZoomChange);
}

// Leaving the full window while zoomed resets the zoom first; in the default window the zoom stays
// off and the pivot at rest.
TEST_F(LibraryWindow, LeavingTheFullWindowResetsTheZoom) {
    ASSERT_TRUE(Tap("全体表示"));
    ASSERT_TRUE(ModeSettled(State::FULL_WINDOW));
    run->driver.Pinch(PagesCentre(), 200, 350, 10);
    run->Step();
    ASSERT_GT(PageScale(), 1.4f);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Tap("通常表示"));
    EXPECT_FALSE(Shown("LibraryDetail/DefaultWindowButton"));
    EXPECT_FALSE(Shown("LibraryDetail/ZoomResetButton"));
    ASSERT_TRUE(ModeSettled(State::DEFAULT_WINDOW));
    ASSERT_TRUE(run->RunUntil([this] { return PageScale() == 1; }, {60}));
    EXPECT_FALSE(Zoom()->isZoomEnable);
    EXPECT_EQ(Zoom()->scaleTarget->localPosition.x, 0);
    EXPECT_EQ(Window()->scrollerSnap->cellSize.x, 1332);
    EXPECT_FLOAT_EQ(ContentX(), -1332);
    EXPECT_TRUE(Shown("LibraryDetail/FullWindowButton"));
    run->driver.Pinch(PagesCentre(), 200, 400, 10);
    run->Step();
    EXPECT_FLOAT_EQ(PageScale(), 1);
}

}  // namespace
}  // namespace librarytest
