// What the window draws, read from the UI tree without a display: canvases in sorting order, graphics
// in hierarchy order, the canvas groups' alpha, filled images, scroll views' clipping, the names on
// bare controls, and the world seen through a camera.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Rendering.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/UiFixture.h"
#include "window/DrawList.h"
#include "window/FontFile.h"

namespace window_tests {
namespace {

using namespace uitest;

// Each test gets its own engine and a screen of 1000 by 500, on which the expected rectangles are
// based. Tests force a canvas update before reading the list, since no frame is stepped to lay the
// objects out.
class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override { SetScreen(1000, 500); }
    std::vector<std::string> Objects() {
        std::vector<std::string> names;
        for (const DrawItem& item : BuildDrawList(engine)) names.push_back(item.object);
        return names;
    }
    // Returns the first item drawn for the object, or null when nothing is drawn for it. The
    // pointer leads into the items member, which the next call rebuilds, so finish with one result
    // before asking for another.
    const DrawItem* Item(const std::string& object) {
        items = BuildDrawList(engine);
        for (const DrawItem& item : items)
            if (item.object == object) return &item;
        return nullptr;
    }
    Engine engine;
    // Keeps the last list alive for the pointer that Item returned.
    std::vector<DrawItem> items;
};

TEST_F(DrawListTest, CanvasesDrawInSortingOrderAndTheirGraphicsInHierarchyOrder) {
    // Front is made before Back, so the order of creation cannot pass for the sorting order.
    Canvas* front = MakeCanvas("Front", 5);
    Canvas* back = MakeCanvas("Back", -1);
    MakeImage("FrontA", front->transform(), 0, 0, 10, 10);
    MakeImage("FrontB", front->transform(), 0, 0, 10, 10);
    Image* hidden = MakeImage("Hidden", back->transform(), 0, 0, 10, 10);
    MakeImage("BackA", back->transform(), 0, 0, 10, 10);
    Canvas* nested = MakeCanvas("Nested");
    nested->transform()->SetParent(back->transform(), false);
    // With its own sorting the nested canvas leaves its parent's place: at 10 it draws after Front
    // at 5, although Back, which holds it, is at -1.
    nested->overrideSorting = true;
    nested->sortingOrder = 10;
    MakeImage("NestedA", nested->transform(), 0, 0, 10, 10);
    // An inactive object must be missing from the list, not merely be drawn transparent.
    hidden->gameObject()->SetActive(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Objects(), (std::vector<std::string>{"BackA", "FrontA", "FrontB", "NestedA"}));
}

TEST_F(DrawListTest, ImagesTextsFillsAndAlphasAreDrawnAsTheEngineLaysThemOut) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* box = MakeImage("Box", canvas->transform(), 100, 50, 200, 80);
    box->color = Color(1, 0, 0, 0.5f);
    // The group's alpha multiplies the image's own: 0.5 times 0.5 gives the 0.25 expected below.
    box->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* gauge = MakeImage("Gauge", canvas->transform(), 100, 200, 400, 20);
    gauge->type = Image::Type::Filled;
    gauge->fillMethod = Image::FillMethod::Horizontal;
    // A horizontal fill shortens the rectangle from its far end: a quarter of 400 leaves a width
    // of 100 starting at x 100.
    gauge->SetFillAmount(0.25f);
    Image* right = MakeImage("FromTheRight", canvas->transform(), 100, 300, 400, 20);
    right->type = Image::Type::Filled;
    right->fillMethod = Image::FillMethod::Horizontal;
    // Origin 1 fills from the right, so half of 400 keeps the right-hand 200 and the left edge
    // moves from 100 to 300.
    right->fillOrigin = 1;
    right->SetFillAmount(0.5f);
    Image* dial = MakeImage("Dial", canvas->transform(), 600, 100, 100, 100);
    // No fill method is set here, so the dial takes the default, which is round, and it is drawn
    // as a polygon instead of a box.
    dial->type = Image::Type::Filled;
    dial->SetFillAmount(0.5f);
    Image* empty = MakeImage("Empty", canvas->transform(), 600, 300, 100, 100);
    empty->type = Image::Type::Filled;
    empty->SetFillAmount(0);
    Text* label = MakeRect("Label", canvas->transform(), 10, 400, 300, 50)->gameObject()->AddComponent<Text>();
    // The colour tags are markup and must not appear in the drawn text.
    label->text = "<color=#ff0000>出陣</color>";
    label->fontSize = 30;
    label->alignment = TextAnchor::MiddleCenter;
    Canvas::ForceUpdateCanvases();

    const DrawItem* b = Item("Box");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->kind, DrawItem::Kind::Box);
    EXPECT_EQ(b->rect, Rect(100, 50, 200, 80));
    EXPECT_FLOAT_EQ(b->color.a, 0.25f);
    EXPECT_EQ(Item("Gauge")->rect, Rect(100, 200, 100, 20));
    EXPECT_EQ(Item("FromTheRight")->rect, Rect(300, 300, 200, 20));
    const DrawItem* d = Item("Dial");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->kind, DrawItem::Kind::Polygon);
    // Half a dial from the bottom, clockwise: the fan covers the left half.
    EXPECT_EQ(d->points.front(), Vector2(650, 150));
    for (const Vector2& p : d->points) EXPECT_LE(p.x, 650.001f);
    // A fill of zero gives no item at all, not one with an empty rectangle.
    EXPECT_EQ(Item("Empty"), nullptr);
    const DrawItem* t = Item("Label");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind, DrawItem::Kind::Text);
    EXPECT_EQ(t->text, "出陣");
    EXPECT_FLOAT_EQ(t->fontSize, 30);
    EXPECT_EQ(t->alignment, TextAnchor::MiddleCenter);
}

TEST_F(DrawListTest, AScrollViewClipsItsContentAndABareControlShowsItsName) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* view = MakeRect("View", canvas->transform(), 100, 100, 300, 200);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("Content", view, 0, -100, 300, 600);
    scroll->content = content;
    MakeImage("Cell", content, 0, 0, 300, 100);
    Image* bare = MakeImage("CloseButton", canvas->transform(), 0, 0, 50, 50);
    // The button has no text child, so the sprite's name stands in for a label. It is the sprite's
    // name that shows, not the object's.
    bare->sprite = Sprite::Create("icon_close", 50, 50);
    bare->gameObject()->AddComponent<Button>();
    Image* labelled = MakeImage("OkButton", canvas->transform(), 60, 0, 50, 50);
    labelled->gameObject()->AddComponent<Button>();
    // This text draws the label itself, so the button's own item must stay without one or two
    // labels would overlap.
    MakeRect("Text", labelled->transform(), 0, 0, 50, 50)->gameObject()->AddComponent<Text>()->text = "OK";
    Canvas::ForceUpdateCanvases();

    const DrawItem* cell = Item("Cell");
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->clipped);
    // The clip is the scroll view's own rectangle, not that of the taller content or of the cell.
    EXPECT_EQ(cell->clip, Rect(100, 100, 300, 200));
    EXPECT_FALSE(Item("CloseButton")->clipped);
    EXPECT_EQ(Item("CloseButton")->text, "icon_close");
    EXPECT_EQ(Item("OkButton")->text, "");
}

TEST_F(DrawListTest, TheWorldAndItsCanvasesAreSeenThroughTheirCameraBeneathTheOverlay) {
    // At -50 against the camera canvas's 100, the overlay would come first if sorting orders were
    // compared across both kinds. It must still be drawn last.
    Canvas* overlay = MakeCanvas("Overlay", -50);
    MakeImage("OverlayImage", overlay->transform(), 0, 0, 10, 10);
    auto* cameraObject = GameObject::Create("WorldCamera");
    cameraObject->transform()->localPosition = {0, 0, -10};
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;  // 10 units over 500 pixels
    camera->clearFlags = CameraClearFlags::SolidColor;
    // The background has alpha 0, yet the clear item is expected with alpha 1: a cleared screen is
    // opaque.
    camera->backgroundColor = Color(0, 0, 1, 0);
    auto* sprite = GameObject::Create("Unit")->AddComponent<SpriteRenderer>();
    sprite->transform()->localPosition = {1, 0, 0};
    sprite->size = {2, 2};
    sprite->color = Color(0, 1, 0, 1);
    Canvas* seen = MakeCanvas("CameraCanvas", 100);
    seen->renderMode = RenderMode::ScreenSpaceCamera;
    seen->worldCamera = camera;
    MakeImage("CameraImage", seen->transform(), 0, 0, 100, 100);
    Canvas::ForceUpdateCanvases();

    EXPECT_EQ(Objects(), (std::vector<std::string>{"WorldCamera", "Unit", "CameraImage", "OverlayImage"}));
    const DrawItem* clear = Item("WorldCamera");
    EXPECT_EQ(clear->kind, DrawItem::Kind::Clear);
    EXPECT_EQ(clear->rect, Rect(0, 0, 1000, 500));
    EXPECT_EQ(clear->color, Color(0, 0, 1, 1));
    const DrawItem* unit = Item("Unit");
    // At 50 pixels a unit, with the camera's centre at (500, 250), the sprite at x 1 is centred on
    // (550, 250). Its 2 units make 100 pixels, so its corner is at (500, 200).
    EXPECT_NEAR(unit->rect.x, 500, 0.01f);
    EXPECT_NEAR(unit->rect.y, 200, 0.01f);
    EXPECT_NEAR(unit->rect.width, 100, 0.01f);
    EXPECT_NEAR(unit->rect.height, 100, 0.01f);
    const DrawItem* image = Item("CameraImage");
    // A canvas shown through the camera lands on the same pixels as an overlay canvas would,
    // whatever the camera's size in world units.
    EXPECT_NEAR(image->rect.x, 0, 0.01f);
    EXPECT_NEAR(image->rect.y, 0, 0.01f);
    EXPECT_NEAR(image->rect.width, 100, 0.01f);
    EXPECT_NEAR(image->rect.height, 100, 0.01f);
}

// The search goes by existence and does not look inside the file, so a text file can stand for a
// font here. When no candidate exists the result is empty and the error lists each path tried. The
// error pointer may be left out.
TEST(FontFile, TheFirstFontThatExistsIsTakenAndNoneIsAClearError) {
    std::string error;
    EXPECT_EQ(FindCjkFontFile({"/nonexistent/a.ttc", CLIENT_SOURCE_DIR "/CMakeLists.txt"}, &error),
              CLIENT_SOURCE_DIR "/CMakeLists.txt");
    EXPECT_EQ(FindCjkFontFile({"/nonexistent/a.ttc", "/nonexistent/b.otf"}, &error), "");
    EXPECT_EQ(error, "no Noto Sans CJK font for the Japanese text (install Debian's fonts-noto-cjk); looked for "
                     "/nonexistent/a.ttc, /nonexistent/b.otf");
    // scripts/setup installs the font where the window looks for it.
    EXPECT_NE(FindCjkFontFile(DebianCjkFontFiles()), "");
}

}  // namespace
}  // namespace window_tests
