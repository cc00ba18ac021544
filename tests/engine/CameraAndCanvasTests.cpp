/*
 * Checks the conversions between world, viewport, screen and rectangle coordinates, and the canvas
 * sizes they depend on. Each case builds its own Engine, sets the screen size, then makes cameras
 * and canvases, because pixel sizes and scale factors derive from the screen. Layout is forced
 * with Canvas::ForceUpdateCanvases after the set-up and before canvas geometry is read, as no
 * frame is stepped. Expected values are either worked out by hand or obtained by converting a
 * point there and back.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Camera.h"
#include "engine/RectTransformUtility.h"
#include "engine/Screen.h"

using namespace engine;
using namespace uitest;

namespace {
// The meaning of size depends on the projection: half the visible height in world units for an
// orthographic camera, the field of view for a perspective one.
Camera* MakeCamera(Vector3 position, bool orthographic, float size) {
    auto* g = GameObject::Create("Camera");
    g->transform()->localPosition = position;
    auto* c = g->AddComponent<Camera>();
    c->orthographic = orthographic;
    if (orthographic)
        c->orthographicSize = size;
    else
        c->fieldOfView = size;
    return c;
}

// Compares each axis separately, so a failure shows which one is off. Failures are reported at the
// lines in here, so the values printed are the clue to which call failed.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}
}  // namespace

TEST(Camera, OrthographicViewAndPixelSizeFollowTheScreenAndViewport) {
    Engine e;
    SetScreen(1920, 1080);
    Camera* cam = MakeCamera({2, 1, -10}, true, 5);
    EXPECT_EQ(cam->pixelWidth(), 1920);
    EXPECT_EQ(cam->pixelHeight(), 1080);
    EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
    // The z of a viewport point is the distance in front of the camera. The camera stands at z
    // -10, so 10 ahead of it is world z 0.
    Vector3 topLeft = cam->ViewportToWorldPoint({0, 1, 10});
    Vector3 bottomRight = cam->ViewportToWorldPoint({1, 0, 10});
    EXPECT_NEAR(bottomRight.x - topLeft.x, 10 * 1920.0f / 1080.0f, 1e-4f);  // visible width
    EXPECT_NEAR(topLeft.y - bottomRight.y, 10, 1e-5f);                      // twice the size
    EXPECT_NEAR(topLeft.z, 0, 1e-6f);
    // The point shares the camera's x and y, so it falls on the middle of the screen, and its z
    // comes back as the distance 10.
    Vector3 centre = cam->WorldToScreenPoint({2, 1, 0});
    EXPECT_NEAR(centre.x, 960, 1e-3f);
    EXPECT_NEAR(centre.y, 540, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-6f);

    // A viewport of the middle of the screen: the view keeps its height and narrows.
    cam->rect = Rect(0.25f, 0.1f, 0.5f, 0.8f);
    // The viewport is a fraction of the screen: 0.5 x 1920 = 960 and 0.8 x 1080 = 864, starting at
    // 0.25 x 1920 = 480 and 0.1 x 1080 = 108.
    EXPECT_EQ(cam->pixelWidth(), 960);
    EXPECT_EQ(cam->pixelHeight(), 864);
    EXPECT_EQ(cam->pixelRect(), Rect(480, 108, 960, 864));
    EXPECT_FLOAT_EQ(cam->aspect(), 960.0f / 864.0f);
    // Screen points are measured from the corner of the screen, not of the viewport. The centre is
    // therefore 480 + 480 = 960 across and 108 + 432 = 540 up.
    centre = cam->WorldToScreenPoint({2, 1, 0});
    EXPECT_NEAR(centre.x, 960, 1e-3f);
    EXPECT_NEAR(centre.y, 108 + 432, 1e-3f);
    // An aspect set by hand replaces the one derived from the viewport until ResetAspect brings
    // that back.
    cam->SetAspect(2);
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 960.0f / 864.0f);
}

TEST(Camera, WorldAndScreenPointsRoundTrip) {
    struct Case {
        const char* name;
        bool orthographic;
        float size;
        Rect viewport;
    };
    const std::vector<Case> cases = {
        {"orthographic, full screen", true, 5, {0, 0, 1, 1}},
        {"orthographic, part of the screen", true, 3.5f, {0.1f, 0.2f, 0.7f, 0.6f}},
        {"perspective, full screen", false, 60, {0, 0, 1, 1}},
        {"perspective, part of the screen", false, 40, {0.3f, 0, 0.7f, 0.5f}},
    };
    // The third value is the depth. Some points lie outside the partial viewports, such as (0, 0)
    // when the viewport starts at 0.1, so the conversions must extend beyond the edges without
    // clamping.
    const std::vector<Vector3> screenPoints = {{0, 0, 5}, {1919, 1079, 5}, {123.5f, 987.25f, 12}, {960, 540, 0.5f}};
    for (const Case& c : cases) {
        // Adds the case name to any failure below, which the shared assertion lines could not tell
        // apart.
        SCOPED_TRACE(c.name);
        Engine e;
        SetScreen(1920, 1080);
        Camera* cam = MakeCamera({-3, 4, -10}, c.orthographic, c.size);
        cam->rect = c.viewport;
        for (Vector3 s : screenPoints) {
            Vector3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s));
            EXPECT_NEAR(back.x, s.x, 1e-2f);
            EXPECT_NEAR(back.y, s.y, 1e-2f);
            EXPECT_NEAR(back.z, s.z, 1e-4f);
        }
    }
}

TEST(Camera, TheMainCameraIsTheEnabledOneTaggedSo) {
    Engine e;
    Camera* plain = MakeCamera({}, true, 5);
    // An enabled camera without the tag is not used as a fallback.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* tagged = MakeCamera({}, true, 5);
    tagged->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Disabling the tagged camera removes it from this list as well, leaving the plain one.
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{plain});
}

TEST(Canvas, ARootCanvasTakesTheScreenSizeOverItsScaleFactor) {
    struct Case {
        int w, h;
        // At 1 the scale is the screen height over 1080, at 0 the screen width over 1920. A 1920 x
        // 1440 screen matched by height has scale 1440 / 1080 = 1.333, so its canvas is 1920 /
        // 1.333 = 1440 wide and 1080 high.
        float match;
        Vector2 canvasSize;
        float scale;
    };
    // A 1920 x 1080 design matched by height (the game's landscape set-up) and by width.
    const std::vector<Case> cases = {
        {2400, 1080, 1, {2400, 1080}, 1},
        {1920, 1080, 1, {1920, 1080}, 1},
        {1920, 1440, 1, {1440, 1080}, 1440.0f / 1080},
        {3840, 2160, 0, {1920, 1080}, 2},
        {960, 1080, 0, {1920, 2160}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Engine e;
        SetScreen(c.w, c.h);
        Canvas* canvas = MakeCanvas("Canvas");
        auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1920, 1080};
        scaler->matchWidthOrHeight = c.match;
        // The scale factor and the canvas size are worked out here, so the scaler must be fully
        // set up first.
        Canvas::ForceUpdateCanvases();
        RectTransform* rt = canvas->rectTransform();
        EXPECT_NEAR(rt->rect().width, c.canvasSize.x, 1e-2f);
        EXPECT_NEAR(rt->rect().height, c.canvasSize.y, 1e-2f);
        EXPECT_NEAR(canvas->scaleFactor, c.scale, 1e-5f);
        // An overlay canvas covers the screen in pixels.
        Rect world = rt->WorldRect();
        EXPECT_NEAR(world.x, 0, 1e-2f);
        EXPECT_NEAR(world.y, 0, 1e-2f);
        EXPECT_NEAR(world.width, static_cast<float>(c.w), 1e-2f);
        EXPECT_NEAR(world.height, static_cast<float>(c.h), 1e-2f);
    }
}

TEST(Canvas, ACameraCanvasFillsItsCamerasViewAndNestedCanvasesSortWithTheirRoot) {
    Engine e;
    SetScreen(1920, 1080);
    Camera* cam = MakeCamera({5, -2, -10}, true, 5);
    Canvas* canvas = MakeCanvas("Canvas", 300);
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 50;
    Canvas::ForceUpdateCanvases();
    Vector3 corners[4];
    // Corner 0 is the lower left and corner 2 the upper right; the order runs clockwise from the
    // lower left.
    canvas->rectTransform()->GetWorldCorners(corners);
    Vector3 viewLowerLeft = cam->ViewportToWorldPoint({0, 0, 50});
    Vector3 viewUpperRight = cam->ViewportToWorldPoint({1, 1, 50});
    EXPECT_NEAR(corners[0].x, viewLowerLeft.x, 1e-4f);
    EXPECT_NEAR(corners[0].y, viewLowerLeft.y, 1e-4f);
    // The canvas plane lies planeDistance in front of the camera: -10 + 50 = 40.
    EXPECT_NEAR(corners[0].z, 40, 1e-4f);
    EXPECT_NEAR(corners[2].x, viewUpperRight.x, 1e-4f);
    EXPECT_NEAR(corners[2].y, viewUpperRight.y, 1e-4f);
    EXPECT_EQ(canvas->eventCamera(), cam);

    auto* nestedObject = GameObject::CreateUI("Nested", canvas->transform());
    auto* nested = nestedObject->AddComponent<Canvas>();
    nested->sortingOrder = 7;
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), canvas);
    // A nested canvas keeps its own order of 7 but sorts with the root's 300 until overrideSorting
    // is set.
    EXPECT_EQ(nested->effectiveSortingOrder(), 300);
    EXPECT_EQ(nested->eventCamera(), cam);
    nested->overrideSorting = true;
    EXPECT_EQ(nested->effectiveSortingOrder(), 7);
    // Without an enabled camera, a camera canvas behaves as an overlay.
    cam->SetEnabled(false);
    EXPECT_EQ(canvas->eventCamera(), nullptr);
}

TEST(RectTransformUtility, ScreenPointsAndRectanglePointsRoundTripWithinAPixel) {
    struct Case {
        const char* name;
        RenderMode mode;
        bool orthographic;
    };
    const std::vector<Case> cases = {
        {"overlay canvas", RenderMode::ScreenSpaceOverlay, true},
        {"orthographic camera canvas", RenderMode::ScreenSpaceCamera, true},
        {"perspective camera canvas", RenderMode::ScreenSpaceCamera, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        SetScreen(2400, 1080);
        Camera* cam = MakeCamera({1, 2, -10}, c.orthographic, c.orthographic ? 5.0f : 60.0f);
        // The view covers pixels 120 to 2280 of 2400, so leaving out the viewport offset would
        // show up as an error far above one pixel.
        cam->rect = Rect(0.05f, 0, 0.9f, 1);
        Canvas* canvas = MakeCanvas("Canvas");
        canvas->renderMode = c.mode;
        // Assigned in the overlay case too, where it must have no effect: the event camera is
        // still null there.
        canvas->worldCamera = cam;
        auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1920, 1080};
        scaler->matchWidthOrHeight = 1;
        // A turned, scaled rectangle inside a moved panel.
        RectTransform* panel = MakeRect("Panel", canvas->transform(), 300, 200, 800, 600);
        RectTransform* target = MakeRect("Target", panel, 100, 50, 300, 200);
        // An off-centre pivot, a rotation and an uneven scale make the local axes differ from the
        // screen axes, so a conversion that skips one of them cannot pass.
        target->pivot = {0.3f, 0.7f};
        target->localEulerAngles = {0, 0, 25};
        target->localScale = {1.5f, 0.75f, 1};
        Canvas::ForceUpdateCanvases();
        Camera* eventCam = canvas->eventCamera();
        EXPECT_EQ(eventCam != nullptr, c.mode != RenderMode::ScreenSpaceOverlay);

        // The points need not be inside the target. (2000, 20) is far to its right and still
        // converts, because the conversion works on the plane of the rectangle, not within its
        // bounds.
        for (Vector2 s : {Vector2{400, 300}, Vector2{1111.5f, 777.25f}, Vector2{130, 1000}, Vector2{2000, 20}}) {
            Vector2 local;
            ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(target, s, eventCam, local));
            Vector2 back = RectTransformUtility::WorldToScreenPoint(eventCam, target->TransformPoint({local.x, local.y, 0}));
            EXPECT_NEAR(back.x, s.x, 1.0f);
            EXPECT_NEAR(back.y, s.y, 1.0f);
        }
        // The rectangle's centre on screen is inside it; a point far away is not.
        Rect r = target->rect();
        // The centre is taken from the rectangle, as the local origin is at the pivot and the
        // pivot is not in the middle.
        Vector2 centre = RectTransformUtility::WorldToScreenPoint(eventCam, target->TransformPoint({r.center().x, r.center().y, 0}));
        EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(target, centre, eventCam));
        EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(target, {5, 5}, eventCam));
    }
}

TEST(RectTransform, OffsetsCornersAndEdgeInsetsDescribeTheSameRectangle) {
    Engine e;
    // The canvas has no scaler, so one canvas unit is one pixel and the world corners can be
    // compared with parent units directly.
    SetScreen(1000, 1000);
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* parent = MakeRect("Parent", canvas->transform(), 0, 0, 400, 200);
    auto* rt = GameObject::CreateUI("Child", parent)->rectTransform();
    rt->anchorMin = {0.25f, 0};
    rt->anchorMax = {0.75f, 1};
    // Offsets are measured from the anchors to the edges, so this uneven pivot must not change the
    // corners. It affects just the position and size stored behind them.
    rt->pivot = {0.2f, 0.6f};
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    Canvas::ForceUpdateCanvases();
    // Setting the upper offset must leave the lower one as it was, so both are read back after
    // both are set.
    ExpectNear(rt->offsetMin(), {10, 20});
    ExpectNear(rt->offsetMax(), {-30, -40});
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Anchors span x 100..300 and y 0..200 of the parent.
    ExpectNear(corners[0], {110, 20, 0});
    ExpectNear(corners[1], {110, 160, 0});
    ExpectNear(corners[2], {270, 160, 0});
    ExpectNear(corners[3], {270, 20, 0});

    // Each call fixes one axis and leaves the other alone. From the top, the upper edge is 200 -
    // 15 = 185 and the lower 185 - 50 = 135. From the right, the edges are 400 - 5 = 395 and 395 -
    // 60 = 335.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 50);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 60);
    Rect w = rt->WorldRect();
    ExpectNear({w.x, w.y, 0}, {335, 135, 0});
    ExpectNear({w.width, w.height, 0}, {60, 50, 0});
    rt->SetAnchoredPosition3D({1, 2, 3});
    EXPECT_EQ(rt->anchoredPosition3D(), (Vector3{1, 2, 3}));
    EXPECT_EQ(Screen::width(), 1000);
}
