/*
 * Drives ScrollSnap, a pager laid over a ScrollRect, with simulated touches and direct calls. Make
 * builds a scroller whose cells are 100 wide, so that cell i stands at the view's left edge when
 * the content is at -100 * i. Frame moves the wall clock and then steps the engine, Drag plays a
 * one-finger gesture through such frames, and Settle runs them until the glide is over. The snap's
 * release, lerp and wrap callbacks write into one log, and the tests compare its order as well as
 * the resting position, since the order differs between a wrapping and a non-wrapping pager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/DateTime.h"
#include "engine/Input.h"
#include "engine/LayoutGroup.h"
#include "engine/ScrollRect.h"
#include "ui/ScrollSnap.h"

using namespace game;
using namespace widgets;

namespace {

using Log = std::vector<std::string>;

// A pager of `cells` cells 100 wide in a view `perView` cells wide at the screen's lower-left
// corner. The wall clock stands still unless a frame moves it on.
class ScrollSnapTest : public WidgetTest {
protected:
    ScrollSnapTest() {
        // The lambda reads the member at each call, so a change to `now` is seen without setting
        // the clock again.
        app.SetWallClock([this] { return now; });
    }

    void Make(int cells, int perView, int startingIndex, bool wrapAround, float lerpMilliseconds = 200) {
        view = MakeRect("Scroller", CanvasTransform(), 0, 0, 100.0f * perView, 100);
        // The view stays switched off while it is put together, so ScrollSnap finds its cells,
        // starting index and wrap setting in place when line-up is complete and the view is
        // switched on.
        view->gameObject()->SetActive(false);
        view->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->horizontal = true;
        scroll->vertical = false;
        // Without inertia the content does not coast after the finger is lifted; what moves it
        // from then on is the snap's own glide.
        scroll->inertia = false;
        // A wrapping glide runs past the content's end: five cells in a one-cell view end at -400,
        // yet the glide from Cell4 heads for -500. A clamped or elastic scroll rect would hold it
        // back.
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        content = MakeRect("Content", view, 0, 0, 100, 100);
        auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = {100, 100};
        // One fixed row puts the cells side by side, cell i starting at 100 * i within the
        // content.
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
        grid->constraintCount = 1;
        scroll->content = content;
        for (int i = 0; i < cells; ++i) MakeCell("Cell" + std::to_string(i), content);
        snap = view->gameObject()->AddComponent<ScrollSnap>();
        snap->startingIndex = startingIndex;
        snap->wrapAround = wrapAround;
        snap->lerpTimeMilliSeconds = lerpMilliseconds;
        view->gameObject()->SetActive(true);
        // The listeners are added after the view is switched on, so nothing raised while the snap
        // wakes gets into the log. Tests that compare the log without clearing it first rely on
        // this.
        snap->onRelease.Add([this](int index) { log.push_back("release " + std::to_string(index)); });
        snap->onLerpComplete.Add([this] { log.push_back("lerp"); });
        snap->onWrapAroundComplete.Add([this] { log.push_back("wrap"); });
    }

    // The image gives touches something to hit. The layout element is returned because that is
    // what the snap's push and unshift calls take.
    engine::LayoutElement* MakeCell(const std::string& name, engine::Transform* parent) {
        auto* g = MakeRect(name, parent, 0, 0, 100, 100)->gameObject();
        g->AddComponent<engine::Image>();
        return g->AddComponent<engine::LayoutElement>();
    }

    // One frame, the wall clock moved on by `milliseconds` first.
    void Frame(int frames = 1, double milliseconds = 50) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the step, so the frame already sees the new time. With the
            // default values one frame covers 50 of the glide's 200 milliseconds, a quarter of the
            // way.
            now = now + engine::TimeSpan::FromMilliseconds(milliseconds);
            driver.Step();
        }
    }
    // Frames until the glide has ended (at most a second of them).
    void Settle() {
        // A default glide needs four frames. The limit of 20 keeps a glide that never ends from
        // hanging the run; the assertions that follow then fail instead.
        for (int i = 0; i < 20 && snap->isLerping; ++i) Frame();
    }

    float ContentX() const { return content->anchoredPosition.x; }
    // The name of the cell whose left edge is the view's left edge, after layout.
    std::string CellAtLeftEdge() const {
        // Moving or adding cells leaves layout work pending, so the canvases are updated before
        // world positions are read.
        engine::Canvas::ForceUpdateCanvases();
        float left = view->WorldRect().x;
        for (auto& child : content->gameObject()->Children())
            if (!child->IsDestroyed() && std::fabs(child->rectTransform()->WorldRect().x - left) < 0.01f) return child->name;
        // An empty name means that no cell is aligned, for example in the middle of a glide.
        return "";
    }

    // A finger presses the middle of the view, moves left by 12 (which starts the drag), by
    // `middle` in each of three frames, and is lifted after a last move of `last` (negative: left).
    void Drag(float middle, float last) {
        // Each touch change gets a frame of its own, so that press, drag start and moves are seen
        // one after the other. Drag(-5, -20) takes the finger from 50 to 38, 33, 28, 23 and
        // finally 3.
        engine::Input& input = app.Get<engine::Input>();
        engine::Vector2 p{50, 50};
        input.BeginTouch(0, p);
        Frame();
        p.x -= 12;
        input.MoveTouch(0, p);
        Frame();
        for (int i = 0; i < 3; ++i) {
            p.x += middle;
            input.MoveTouch(0, p);
            Frame();
        }
        p.x += last;
        // The last move is passed with the lift, not as a separate MoveTouch, so movement and
        // release fall in the same frame.
        input.EndTouch(0, p);
        Frame();
    }

    engine::DateTime now{2026, 4, 1, 12, 0, 0};
    engine::RectTransform* view = nullptr;
    engine::RectTransform* content = nullptr;
    ScrollSnap* snap = nullptr;
    // All three callbacks share this list, which is what makes their relative order visible.
    Log log;
};

}  // namespace

// Starting at cell 3 puts the content at 3 * -100 = -300, and the snap widens the content from the
// 100 it was made with to 5 * 100 = 500. An index one past the last cell yields null.
TEST_F(ScrollSnapTest, CreationPlacesTheContentAtTheStartingCellAndSizesIt) {
    Make(5, 1, 3, false);
    EXPECT_EQ(snap->GetCellIndex(), 3);
    EXPECT_EQ(snap->GetPageIndex(), 3);
    EXPECT_FLOAT_EQ(ContentX(), -300);
    EXPECT_FLOAT_EQ(content->rect().width, 500);
    EXPECT_EQ(snap->LayoutElementCount(), 5);
    EXPECT_EQ(snap->GetElement(0)->gameObject()->name, "Cell0");
    EXPECT_EQ(snap->GetElement(5), nullptr);
    EXPECT_EQ(CellAtLeftEdge(), "Cell3");
}

// The cases lie on both sides of the flick limit, comparing the last move with the first 12
// pixels: 15 and 19 differ by 3 and 7 and glide back, 20 and 4 differ by 8 and change the cell.
// The neighbour taken lies on the side of the total travel: -12 - 15 - 4 = -31 leads to the next
// cell, -12 + 30 + 20 = 38 to the previous one.
TEST_F(ScrollSnapTest, AFlickTakesTheNeighbourAndASlowDragGlidesBack) {
    struct Case {
        const char* name;
        float middle, last;  // per-frame moves after the 12-pixel start (negative: left)
        int cell;
        Log releases;
    };
    const std::vector<Case> cases = {
        {"ends 3 faster than it began: no flick", -5, -15, 1, {}},
        {"ends 7 faster: still none", -5, -19, 1, {}},
        {"ends 8 faster, to the left: the next cell", -5, -20, 2, {"release 2"}},
        {"ends 8 slower, moving left: the next cell", -5, -4, 2, {"release 2"}},
        {"moved right overall: the previous cell", 10, 20, 0, {"release 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(3, 1, 1, false);
        log.clear();
        Drag(c.middle, c.last);
        // A glide starts in every case, also when the cell stays the same, because the drag has
        // left the content off its place.
        EXPECT_TRUE(snap->isLerping);
        Settle();
        EXPECT_EQ(snap->GetCellIndex(), c.cell);
        EXPECT_FLOAT_EQ(ContentX(), -100.0f * c.cell);
        // Only the releases are compared here: a glide back reports none, though it may still log
        // other events.
        Log releases;
        for (auto& line : log)
            if (line.rfind("release", 0) == 0) releases.push_back(line);
        EXPECT_EQ(releases, c.releases);
        // The direction is 1 towards higher cells, -1 towards lower ones and 0 when the drag was
        // no flick.
        EXPECT_EQ(snap->CurrentDirection(), c.releases.empty() ? 0 : (c.cell > 1 ? 1 : -1));
        // Every case builds another scroller at the same place, so the old one is switched off to
        // keep it from taking the next case's touches.
        view->gameObject()->SetActive(false);
    }
}

// The way covered is linear in elapsed wall-clock time: 50 of 200 milliseconds give -25, 150 give
// -75 and 200 give the full -100. Raycasts are blocked from the call that starts the glide until
// the frame that ends it.
TEST_F(ScrollSnapTest, TheGlideFollowsTheWallClockAndBlocksTouchesMeanwhile) {
    Make(3, 1, 0, false);
    auto* group = view->gameObject()->GetComponent<engine::CanvasGroup>();
    snap->SnapToNext();
    EXPECT_FALSE(group->blocksRaycasts);
    driver.Step(10);  // frames without wall-clock time: the content stays
    EXPECT_FLOAT_EQ(ContentX(), 0);
    Frame(1, 50);
    EXPECT_FLOAT_EQ(ContentX(), -25);
    Frame(1, 100);
    EXPECT_FLOAT_EQ(ContentX(), -75);
    EXPECT_TRUE(snap->isLerping);
    Frame(1, 50);
    EXPECT_FLOAT_EQ(ContentX(), -100);
    EXPECT_FALSE(snap->isLerping);
    EXPECT_TRUE(group->blocksRaycasts);
    // With wrapping off, the wrap callback comes at once, ahead of the release, although no cell
    // has moved. A wrapping pager raises it last, after the glide.
    EXPECT_EQ(log, (Log{"wrap", "release 1", "lerp"}));
}

TEST_F(ScrollSnapTest, WrappingPastTheLastCellMovesTheFirstCellToTheEnd) {
    Make(5, 1, 4, true);
    log.clear();
    snap->SnapToNext();
    EXPECT_EQ(log, Log{"release 5"});
    EXPECT_EQ(snap->GetCellIndex(), 5);  // one beyond the end while gliding
    Frame(2);
    // Two frames are half of the glide from -400 to -500.
    EXPECT_FLOAT_EQ(ContentX(), -450);
    Settle();
    EXPECT_EQ(log, (Log{"release 5", "lerp", "wrap"}));
    // Moving Cell0 to the end shifts the other cells down by one place, so cell index and content
    // step back from 5 and -500 to 4 and -400 and the picture stays the same. The page index keeps
    // counting at 5, and the current index is that page taken round the five cells, 0.
    EXPECT_EQ(snap->GetCellIndex(), 4);
    EXPECT_EQ(snap->GetPageIndex(), 5);
    EXPECT_EQ(snap->CurrentIndex(), 0);
    EXPECT_FLOAT_EQ(ContentX(), -400);
    EXPECT_EQ(ChildNames(content->gameObject()), (std::vector<std::string>{"Cell1", "Cell2", "Cell3", "Cell4", "Cell0"}));
    EXPECT_EQ(CellAtLeftEdge(), "Cell0");  // the cell that follows Cell4, where the glide ended

    // The wrap step ran once: a later glide does not wrap again.
    log.clear();
    snap->SnapToIndex(4);
    Settle();
    EXPECT_EQ(log, (Log{"release 4", "lerp", "wrap"}));
    // The order has turned by one more place, with Cell1 now last. Cell0 is still at the left edge
    // but is the fourth child, so the content rests at -300.
    EXPECT_EQ(ChildNames(content->gameObject()), (std::vector<std::string>{"Cell2", "Cell3", "Cell4", "Cell0", "Cell1"}));
    EXPECT_EQ(CellAtLeftEdge(), "Cell0");
}

// The mirror case: page -1 taken round five cells is 4, Cell4 moves to the front, and cell index
// and content come to rest at 0 instead of -1 and 100.
TEST_F(ScrollSnapTest, WrappingBeforeTheFirstCellMovesTheLastCellToTheFront) {
    Make(5, 1, 0, true);
    log.clear();
    snap->SnapToPrev();
    EXPECT_EQ(snap->CurrentDirection(), -1);
    Settle();
    EXPECT_EQ(log, (Log{"release -1", "lerp", "wrap"}));
    EXPECT_EQ(snap->GetCellIndex(), 0);
    EXPECT_EQ(snap->GetPageIndex(), -1);
    EXPECT_EQ(snap->CurrentIndex(), 4);
    EXPECT_FLOAT_EQ(ContentX(), 0);
    EXPECT_EQ(CellAtLeftEdge(), "Cell4");
}

// The release names cell 4, the one kept, not the 5 that a wrapping pager reports. A glide still
// runs although the content is already in place, so the lerp callback arrives as after any other
// move.
TEST_F(ScrollSnapTest, WithoutWrappingTheLastCellStaysAndTheViewGlidesBack) {
    Make(5, 1, 4, false);
    log.clear();
    snap->SnapToNext();
    EXPECT_EQ(log, (Log{"wrap", "release 4"}));
    EXPECT_TRUE(snap->isLerping);
    Settle();
    EXPECT_EQ(snap->GetCellIndex(), 4);
    EXPECT_EQ(snap->GetPageIndex(), 4);
    EXPECT_FLOAT_EQ(ContentX(), -400);
    EXPECT_EQ(log, (Log{"wrap", "release 4", "lerp"}));
}

// MoveToIndex reports a release each time, even when it refuses the index and stays, but it starts
// no glide and so logs neither lerp nor wrap.
TEST_F(ScrollSnapTest, MovingToACellIsImmediateAndAnIndexOutsideKeepsTheCell) {
    Make(5, 1, 1, false);
    log.clear();
    snap->MoveToIndex(-1);
    EXPECT_EQ(log, Log{"release 1"});
    EXPECT_FLOAT_EQ(ContentX(), -100);
    snap->MoveToIndex(3);
    EXPECT_EQ(log, (Log{"release 1", "release 3"}));
    EXPECT_FLOAT_EQ(ContentX(), -300);
    EXPECT_EQ(snap->GetPageIndex(), 3);
    EXPECT_FALSE(snap->isLerping);
    snap->MoveToIndex(5);
    EXPECT_EQ(log.back(), "release 3");
    EXPECT_EQ(snap->GetCellIndex(), 3);
}

// With changing switched off, the flick still reports cell 2, the one it would have reached, while
// cell and page index stay at 1 and the content glides back to -100.
TEST_F(ScrollSnapTest, AFlickThatMayNotChangeTheCellReportsTheNeighbourAndReturns) {
    Make(3, 1, 1, false);
    snap->SetCanChanging(false);
    log.clear();
    Drag(-5, -20);
    EXPECT_EQ(log, Log{"release 2"});
    Settle();
    EXPECT_EQ(snap->GetCellIndex(), 1);
    EXPECT_EQ(snap->GetPageIndex(), 1);
    EXPECT_FLOAT_EQ(ContentX(), -100);
    EXPECT_EQ(log, (Log{"release 2", "lerp"}));
}

// With as many cells as the view shows, the highest index is 0, so there is nowhere to go even
// with wrapping on. The log has the order of a non-wrapping pager and the cells keep their order.
TEST_F(ScrollSnapTest, ThreeCellsInAViewOfThreeNeverWrap) {
    Make(3, 3, 0, true);
    log.clear();
    snap->SnapToNext();
    EXPECT_EQ(snap->maxIndex, 0);
    EXPECT_EQ(log, (Log{"wrap", "release 0"}));
    Settle();
    EXPECT_EQ(log, (Log{"wrap", "release 0", "lerp"}));
    EXPECT_EQ(snap->GetCellIndex(), 0);
    EXPECT_EQ(ChildNames(content->gameObject()), (std::vector<std::string>{"Cell0", "Cell1", "Cell2"}));
}

TEST_F(ScrollSnapTest, CellsAddedOrTakenAtEitherEndKeepTheViewOnItsCell) {
    Make(3, 1, 1, false);
    ASSERT_EQ(CellAtLeftEdge(), "Cell1");

    snap->UnshiftLayoutElement(MakeCell("Front", CanvasTransform()));
    // A cell put in front moves the others one place on, so the index rises from 1 to 2 and the
    // content shifts along with it; otherwise the view would jump to Cell0.
    EXPECT_EQ(snap->GetCellIndex(), 2);
    EXPECT_FLOAT_EQ(content->rect().width, 400);
    EXPECT_EQ(CellAtLeftEdge(), "Cell1");

    snap->PushLayoutElement(MakeCell("Back", CanvasTransform()));
    EXPECT_EQ(ChildNames(content->gameObject()),
              (std::vector<std::string>{"Front", "Cell0", "Cell1", "Cell2", "Back"}));
    EXPECT_FLOAT_EQ(content->rect().width, 500);
    EXPECT_EQ(CellAtLeftEdge(), "Cell1");

    snap->ShiftLayoutElement();  // Front goes at the end of the frame
    // The index drops at once, while the removed cell leaves the children only with the frame;
    // width and position are therefore checked after it.
    EXPECT_EQ(snap->GetCellIndex(), 1);
    Frame();
    EXPECT_EQ(CellAtLeftEdge(), "Cell1");
    EXPECT_FLOAT_EQ(content->rect().width, 400);

    // Taking the last cell while it is shown moves the view's cell back by one.
    snap->MoveToIndex(3);
    EXPECT_EQ(CellAtLeftEdge(), "Back");
    snap->PopLayoutElement();
    EXPECT_EQ(snap->GetCellIndex(), 2);
    Frame();
    EXPECT_EQ(ChildNames(content->gameObject()), (std::vector<std::string>{"Cell0", "Cell1", "Cell2"}));
    EXPECT_FLOAT_EQ(content->rect().width, 300);
}

// Finger 0 moves 12 left and starts a drag, then finger 1 moves 15 right and takes over as the
// current pointer. Lifting finger 0 afterwards has no effect, however far it jumped; only lifting
// finger 1 is judged as a flick.
TEST_F(ScrollSnapTest, OnlyTheFingerThatDraggedLastEndsTheDrag) {
    Make(3, 1, 1, false);
    int drags = 0;
    snap->OnScrollerDraggingCallback.Add([&] { ++drags; });
    engine::Input& input = app.Get<engine::Input>();
    input.BeginTouch(0, {50, 50});
    Frame();
    input.MoveTouch(0, {38, 50});
    Frame();
    input.BeginTouch(1, {60, 60});
    Frame();
    input.MoveTouch(1, {75, 60});  // finger 1 drags last
    Frame();
    EXPECT_EQ(drags, 2);
    EXPECT_EQ(snap->currentPointerId, 1);
    input.EndTouch(0, {0, 50});  // a flick of finger 0: not the finger that dragged last
    Frame();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(snap->isLerping);
    input.EndTouch(1, {100, 60});  // finger 1 flicks right: the previous cell
    Frame();
    EXPECT_EQ(log, (Log{"wrap", "release 0"}));
    Settle();
    EXPECT_EQ(snap->GetCellIndex(), 0);
}
