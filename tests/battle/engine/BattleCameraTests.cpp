/*
 * Checks how the battle camera zooms and scrolls over the field and how touches drive it. Setup
 * takes the field's edges and derives the farthest zoom from them; the zoom in turn decides how
 * far the view may scroll before it meets an edge. BattleCameraInput turns one-finger drags into
 * scrolls and two-finger pinches into zooms as the engine steps. CameraRig puts these parts on one
 * object with its own engine, and tests that start from the closest zoom at the right edge call
 * Open first.
 */
#include <gtest/gtest.h>

#include "battle/engine/Battle.h"
#include "battle/engine/BattleCamera.h"
#include "battle/engine/BattleCameraInput.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Transform.h"

namespace game::testing {
namespace {

constexpr float kFrame = 0.033333335f;

// An orthographic camera twice as wide as high, allowed between sizes 2 and 8, whose anchor height 1
// sits at the middle of the view.
struct CameraRig {
    engine::Engine engine;
    engine::Camera* camera = nullptr;
    BattleCamera* battleCamera = nullptr;
    BattleCameraInput* input = nullptr;

    CameraRig() {
        engine::GameObject* g = engine::GameObject::Create("BattleCamera");
        camera = g->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        camera->SetAspect(2);
        battleCamera = g->AddComponent<BattleCamera>();
        battleCamera->orthographicSizeRange = Range(2, 8);
        battleCamera->zoomAnchorWorldPositionY = 1;
        battleCamera->zoomPivotY = 0.5f;
        input = g->AddComponent<BattleCameraInput>();
    }
    // The director's opening: closest zoom on the player's base.
    void Open(float left, float right) {
        // Setup comes first because the zoom limits and edges depend on it. The zoom is set before
        // the scroll because the scroll limit depends on the view's width: at size 2 the half
        // width is 4, so a right edge of 3 stops the centre at -1.
        battleCamera->Setup(left, right);
        battleCamera->SetOrhographicSize(battleCamera->MinOrthographicSize());
        battleCamera->ScrollTo(battleCamera->RightEdge());
    }
    float X() const { return camera->transform()->position().x; }
    float Y() const { return camera->transform()->position().y; }
    engine::Input& Touches() { return engine.Get<engine::Input>(); }
};

TEST(BattleCamera, FarthestZoomShowsTheWholeTravelWithinTheAuthoredRange) {
    struct Case {
        float left, right, expectedMax;
    };
    // The view is 4 * size wide, so 26 units need size 6.5. A length of 106 would need 26.5 and is
    // cut to 8, while 8 units need exactly 2 and 2 units would need 0.5, which is raised to 2.
    for (Case c : {Case{-23, 3, 6.5f}, Case{-103, 3, 8}, Case{-5, 3, 2}, Case{-1, 1, 2}}) {
        CameraRig rig;
        rig.battleCamera->Setup(c.left, c.right);
        EXPECT_EQ(rig.battleCamera->MinOrthographicSize(), 2);
        EXPECT_EQ(rig.battleCamera->MaxOrthographicSize(), c.expectedMax) << c.left << " .. " << c.right;
    }
}

TEST(BattleCamera, ScrollStopsAtTheEdgesAndFlagsThem) {
    CameraRig rig;
    rig.Open(-23, 3);  // the view is 8 wide at size 2
    EXPECT_FLOAT_EQ(rig.X(), -1);
    EXPECT_TRUE(rig.battleCamera->ContainsRightEdge());
    EXPECT_FALSE(rig.battleCamera->ContainsLeftEdge());

    rig.battleCamera->ScrollBy(-1);
    EXPECT_FLOAT_EQ(rig.X(), -2);
    EXPECT_FALSE(rig.battleCamera->ContainsRightEdge()) << "the flag clears as soon as the view leaves the edge";

    // The left limit is -23 + 4 = -19. Scrolling back by 5 from there gives -14, which would fail
    // if -100 had been remembered.
    rig.battleCamera->ScrollTo(-100);
    EXPECT_FLOAT_EQ(rig.X(), -19);
    EXPECT_TRUE(rig.battleCamera->ContainsLeftEdge());
    rig.battleCamera->ScrollBy(5);
    EXPECT_FLOAT_EQ(rig.X(), -14) << "a clamped scroll does not keep the overshoot";
}

TEST(BattleCamera, FieldNarrowerThanTheViewStaysCentred) {
    CameraRig rig;
    // The field is 8 units long, exactly the view's width at size 2, so the left and right limits
    // meet at -1 and both edge flags hold.
    rig.Open(-5, 3);
    for (float x : {-50.0f, 0.0f, 50.0f}) {
        rig.battleCamera->ScrollTo(x);
        EXPECT_FLOAT_EQ(rig.X(), -1);
        EXPECT_TRUE(rig.battleCamera->ContainsLeftEdge());
        EXPECT_TRUE(rig.battleCamera->ContainsRightEdge());
    }
}

TEST(BattleCamera, AnchorHeightStaysAtThePivotWhileZooming) {
    struct Case {
        float pivot;
        float viewFraction;  // where the anchor sits, 0 bottom .. 1 top
    };
    for (Case c : {Case{0, 0}, Case{0.5f, 0.5f}, Case{1, 1}}) {
        CameraRig rig;
        rig.battleCamera->SetZoomPivotY(c.pivot);
        rig.Open(-103, 3);
        for (float size : {2.0f, 3.5f, 8.0f}) {
            rig.battleCamera->SetOrhographicSize(size);
            // Orthographic size is half the view's height. With pivot 0 and size 2 the centre must
            // be at 3, which puts the bottom at the anchor height 1.
            float bottom = rig.Y() - size;
            EXPECT_FLOAT_EQ(bottom + c.viewFraction * 2 * size, 1) << "pivot " << c.pivot << " size " << size;
        }
    }
}

TEST(BattleCamera, TimedZoomRunsInFrameTimeWhileTheBattleIsPaused) {
    CameraRig rig;
    engine::GameObject* battleObject = engine::GameObject::Create("Battle");
    Battle* battle = battleObject->AddComponent<Battle>();
    battle->Prepare(100);
    battle->Begin();
    battle->TimeKeeper()->SetScale(0);
    rig.Open(-103, 3);
    int changes = 0;
    rig.battleCamera->OnOrthographicSizeChanged.Add([&] { ++changes; });

    rig.battleCamera->SetOrhographicSize(6, 0.5f);
    EXPECT_TRUE(rig.battleCamera->IsScaling());
    // Engine steps move the zoom; UpdateBattle runs alongside at scale 0 to show that the paused
    // clock has no say. After 14 frames a linear run from 2 to 6 would be at 5.73.
    for (int frame = 1; frame <= 14; ++frame) {
        rig.engine.Step(kFrame);
        battle->UpdateBattle();
    }
    EXPECT_TRUE(rig.battleCamera->IsScaling());
    EXPECT_GT(rig.battleCamera->OrchographicSize(), 5.7f);
    EXPECT_LT(rig.battleCamera->OrchographicSize(), 6);
    rig.engine.Step(kFrame);
    EXPECT_FALSE(rig.battleCamera->IsScaling()) << "15 frames of 1/30 s reach 0.5 s";
    EXPECT_EQ(rig.battleCamera->OrchographicSize(), 6);
    EXPECT_EQ(changes, 15);
    EXPECT_EQ(battle->TimeKeeper()->Time(), 0) << "the battle stood still meanwhile";
}

TEST(BattleCamera, ImmediateZoomClampsAndCancelsATimedOne) {
    CameraRig rig;
    rig.Open(-23, 3);
    rig.battleCamera->SetMaxOrhographicSize(1);
    rig.engine.Step(kFrame);
    // The immediate zoom ends the running one at once and is clamped to the closest size, 2. The
    // 40 frames that follow would expose a timed zoom that was still alive.
    rig.battleCamera->AddOrhographicSize(-100);
    EXPECT_FALSE(rig.battleCamera->IsScaling());
    EXPECT_EQ(rig.battleCamera->OrchographicSize(), 2);
    rig.engine.Run(40, kFrame);
    EXPECT_EQ(rig.battleCamera->OrchographicSize(), 2) << "the cancelled zoom does not resume";

    rig.battleCamera->SetOrhographicSize(6.4995f);
    EXPECT_TRUE(rig.battleCamera->IsMaxOrthographicSize()) << "within 0.001 of the farthest size";
    rig.battleCamera->SetOrhographicSize(6.498f);
    EXPECT_FALSE(rig.battleCamera->IsMaxOrthographicSize());
}

TEST(BattleCameraInput, OneFingerScrollsOnlyWhileItMovesSideways) {
    CameraRig rig;
    rig.Open(-103, 3);
    rig.battleCamera->ScrollTo(-50);
    engine::Input& touches = rig.Touches();
    touches.BeginTouch(0, {500, 500});
    rig.engine.Step(kFrame);
    EXPECT_FLOAT_EQ(rig.X(), -50);

    struct Move {
        engine::Vector2 to;
        float expectedX;
        const char* what;
    };
    // Movement is taken from one frame to the next at 100 px per unit, and a mostly vertical one
    // is ignored. The third move is (30, -20) and scrolls by -0.3; the fourth is (-30, 40) and is
    // dropped, not saved for later frames.
    for (Move m : {Move{{400, 510}, -49, "100 px to the left move the field 1 unit with the finger"},
                   Move{{400, 610}, -49, "a vertical drag does nothing"},
                   Move{{430, 590}, -49.3f, "a diagonal drag scrolls by its horizontal part"},
                   Move{{400, 630}, -49.3f, "more vertical than horizontal: nothing"}}) {
        touches.MoveTouch(0, m.to);
        rig.engine.Step(kFrame);
        EXPECT_FLOAT_EQ(rig.X(), m.expectedX) << m.what;
    }
    rig.engine.Run(3, kFrame);
    EXPECT_FLOAT_EQ(rig.X(), -49.3f) << "no inertia";
    touches.EndTouch(0);
    rig.engine.Run(2, kFrame);
    EXPECT_FLOAT_EQ(rig.X(), -49.3f);
}

TEST(BattleCameraInput, PinchZoomsWhenTheSecondFingerMoves) {
    CameraRig rig;
    rig.Open(-103, 3);
    rig.battleCamera->SetOrhographicSize(5);
    engine::Input& touches = rig.Touches();
    touches.BeginTouch(0, {100, 100});
    touches.BeginTouch(1, {300, 100});
    rig.engine.Step(kFrame);
    EXPECT_EQ(rig.battleCamera->OrchographicSize(), 5);

    touches.MoveTouch(1, {400, 100});
    rig.engine.Step(kFrame);
    EXPECT_FLOAT_EQ(rig.battleCamera->OrchographicSize(), 4) << "spreading by 100 px zooms in by 1";

    // The fingers are now 400 apart, but the reference stays at 300 because it is renewed only
    // when the second finger moves. Were it renewed here, the next move to 200 apart would zoom
    // out by 2 and end at 6.
    touches.MoveTouch(0, {0, 100});
    rig.engine.Step(kFrame);
    EXPECT_FLOAT_EQ(rig.battleCamera->OrchographicSize(), 4) << "only the first finger moved";

    touches.MoveTouch(1, {200, 100});
    rig.engine.Step(kFrame);
    EXPECT_FLOAT_EQ(rig.battleCamera->OrchographicSize(), 5)
        << "200 apart against the 300 the second finger saw last: out by 1";
}

TEST(BattleCameraInput, NothingBeforeSetup) {
    CameraRig rig;
    rig.Touches().BeginTouch(0, {500, 500});
    rig.engine.Step(kFrame);
    rig.Touches().MoveTouch(0, {300, 500});
    rig.engine.Step(kFrame);
    EXPECT_EQ(rig.X(), 0);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST(BattleCamera, SafeAreaRectangleBecomesTheViewport) {
    CameraRig rig;
    // The viewport is the rectangle as fractions of this screen: 100 / 1000 = 0.1, 250 / 2000 =
    // 0.125, 800 / 1000 = 0.8 and 1500 / 2000 = 0.75.
    rig.engine.Get<engine::Device>().SetScreen(1000, 2000);
    engine::GameObject* safeArea = engine::GameObject::CreateUI("SafeArea");
    auto* rect = safeArea->rectTransform();
    rect->sizeDelta = engine::Vector2(800, 1500);
    rect->anchoredPosition = engine::Vector2(500, 1000);  // a screen-space rectangle from (100, 250) to (900, 1750)
    rig.battleCamera->AdjustReferenceRect(rect);
    EXPECT_FLOAT_EQ(rig.camera->rect.x, 0.1f);
    EXPECT_FLOAT_EQ(rig.camera->rect.y, 0.125f);
    EXPECT_FLOAT_EQ(rig.camera->rect.width, 0.8f);
    EXPECT_FLOAT_EQ(rig.camera->rect.height, 0.75f);
}

}  // namespace
}  // namespace game::testing
