// The tooltip scene and its triggers, and the pop-up scene with its manager and click catcher, played
// with real touches and the back key on the stacked scenes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AfterTitleTestSupport.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Selectable.h"
#include "engine/Sprite.h"
#include "framework/PopUIManager.h"
#include "framework/PopUISceneController.h"
#include "framework/TooltipSceneController.h"
#include "framework/TooltipTrigger.h"

namespace {

using aftertitletest::AfterTitleTest;
using game::TooltipPosition;
using stacktest::trace;

// A screen with a full-screen button that traces taps ("Screen tapped") and two icons carrying
// tooltip triggers ("IconA" at the lower left, "IconB" at the upper right); its controller takes the
// back key ("Screen.Back").
class ScreenController : public game::SceneController {
    // Answering true consumes the back key, so "Screen.Back" in the trace means that no scene
    // above took it first.
    ENGINE_COMPONENT(ScreenController)
    bool InputAndroidBackKey() override {
        trace().push_back("Screen.Back");
        return true;
    }
};

// Both anchors sit on one point, given as a fraction of the parent, so the size stays fixed
// whatever the parent measures. In a 1080 by 1920 parent, {0.2, 0.2} lies at 216, 384.
engine::GameObject* Box(const char* name, engine::Transform* parent, engine::Vector2 at, engine::Vector2 size) {
    engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
    auto* rect = g->rectTransform();
    rect->anchorMin = at;
    rect->anchorMax = at;
    rect->sizeDelta = size;
    // The image gives the raycaster something to hit; without a graphic the box would receive no
    // touches.
    g->AddComponent<engine::Image>();
    return g;
}

void RegisterScreen() {
    engine::SceneRegistry::Instance().Register("Home", [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::CreateUI("Home");
        // Kept inactive while it is put together, so its components wake only once the whole
        // screen exists.
        root->SetActive(false);
        root->AddComponent<ScreenController>();
        auto* canvas = root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::GraphicRaycaster>();
        root->AddComponent<game::SceneUISettings>()->canvases.emplace_back(canvas);
        // The box starts as a point in the middle; anchors from 0 to 1 with a zero size then
        // stretch it over the whole parent. It is created before the icons, so they lie above it
        // and get their touches first.
        engine::GameObject* screen = Box("ScreenButton", root->transform(), {0.5f, 0.5f}, {0, 0});
        screen->rectTransform()->anchorMin = {0, 0};
        screen->rectTransform()->anchorMax = {1, 1};
        screen->AddComponent<engine::Button>()->onClick += [] { trace().push_back("Screen tapped"); };
        auto* a = Box("IconA", root->transform(), {0.2f, 0.2f}, {120, 120})->AddComponent<game::TooltipTrigger>();
        a->SetTooltipPosition(TooltipPosition::BottomRight);
        // IconA has neither title nor icon and IconB has both, so the two triggers cover the
        // hidden and the shown state of each optional part.
        a->SetTitle("");
        a->SetMessage("攻撃力アップ");
        auto* b = Box("IconB", root->transform(), {0.8f, 0.8f}, {120, 120})->AddComponent<game::TooltipTrigger>();
        b->SetTooltipPosition(TooltipPosition::TopLeft);
        b->SetTitle("お札");
        b->SetMessage("敵を足止めする");
        b->SetIconSprite(std::make_shared<engine::Sprite>());
        root->SetActive(true);
    });
}

class TooltipTest : public AfterTitleTest {
protected:
    void SetUp() override {
        // Registered before StartUp because a scene is built from its registration when it is
        // loaded.
        RegisterScreen();
        StartUp({"Tooltip"});
        controller = stacker->FindSceneController<game::TooltipSceneController>();
        ASSERT_NE(controller, nullptr);
        tooltip = controller->tooltip.Get();
        ASSERT_NE(tooltip, nullptr);
    }

    // The path must name an object that has a screen point, since the result is dereferenced
    // directly.
    engine::Vector2 PointOf(const char* path) { return *driver.ScreenPointOf(driver.Find(path)); }
    // Asks for the object's own switch, so the answer does not depend on whether its parents are
    // active.
    bool Shown() { return tooltip->gameObject()->activeSelf(); }
    bool TitleShown() { return tooltip->titleText->gameObject()->activeSelf(); }
    bool IconShown() { return tooltip->iconImage->gameObject()->activeSelf(); }
    engine::Vector3 Position() { return tooltip->transform()->position(); }

    game::TooltipSceneController* controller = nullptr;
    game::Tooltip* tooltip = nullptr;
};

TEST_F(TooltipTest, TheTooltipStartsHiddenAndEmpty) {
    EXPECT_FALSE(Shown());
    EXPECT_EQ(tooltip->Title(), "");
    EXPECT_EQ(tooltip->Message(), "");
    EXPECT_EQ(tooltip->IconSprite(), nullptr);
    EXPECT_FALSE(TitleShown());
    EXPECT_FALSE(IconShown());
}

TEST_F(TooltipTest, EachPositionPutsTheTooltipOnItsAnchor) {
    for (int p = 0; p <= 8; ++p) {
        SCOPED_TRACE(p);
        auto position = static_cast<TooltipPosition>(p);
        // Calls the controller directly, without a trigger or a touch, so only the placement is
        // tested here.
        controller->Show(position, "題", "本文", nullptr);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(Position(), controller->AnchorOf(position)->position());
    }
    // The anchors are nine different places.
    std::vector<engine::Vector3> places;
    // The loop above proves little if two anchors coincide, because a tooltip on the wrong one
    // would still match. Comparing all 36 pairs rules that out.
    for (int p = 0; p <= 8; ++p) places.push_back(controller->AnchorOf(static_cast<TooltipPosition>(p))->position());
    for (size_t i = 0; i < places.size(); ++i)
        for (size_t j = i + 1; j < places.size(); ++j) EXPECT_NE(places[i], places[j]) << i << " " << j;

    // A position outside the nine fills the texts but neither moves nor shows the tooltip.
    controller->Hide();
    // Taken after hiding and before the call, so any move made by the call would show. 9 is the
    // first value after the last position, 8.
    const engine::Vector3 before = Position();
    controller->Show(static_cast<TooltipPosition>(9), "外", "外れ", nullptr);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Position(), before);
    EXPECT_EQ(tooltip->Message(), "外れ");
}

TEST_F(TooltipTest, HoldingATriggerShowsItsValuesAndLiftingTheFingerHidesThem) {
    // The touch is only queued here; the next step delivers it to the trigger.
    driver.input().BeginTouch(0, PointOf("Home/IconA"));
    driver.Step();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Position(), controller->bottomRightAnchor->position());
    EXPECT_EQ(tooltip->Message(), "攻撃力アップ");
    EXPECT_FALSE(TitleShown()) << "an empty title is hidden";
    EXPECT_FALSE(IconShown()) << "no icon is hidden";
    EXPECT_TRUE(tooltip->messageText->gameObject()->activeSelf());
    driver.Step(3);
    EXPECT_TRUE(Shown()) << "the tooltip stays while the finger is held";
    driver.input().EndTouch(0);
    driver.Step();
    EXPECT_FALSE(Shown());

    // The second trigger refills the one tooltip and moves it.
    driver.input().BeginTouch(0, PointOf("Home/IconB"));
    // IconA left the title and the icon hidden, so this also checks that filled values switch them
    // on again.
    driver.Step();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Position(), controller->topLeftAnchor->position());
    EXPECT_EQ(tooltip->Title(), "お札");
    EXPECT_EQ(tooltip->Message(), "敵を足止めする");
    EXPECT_TRUE(TitleShown());
    EXPECT_TRUE(IconShown());
    driver.input().EndTouch(0);
    driver.Step();
}

TEST_F(TooltipTest, ATriggerDestroyedWhileItsTooltipIsShownHidesIt) {
    driver.input().BeginTouch(0, PointOf("Home/IconB"));
    driver.Step();
    ASSERT_TRUE(Shown());
    // The finger is still down, so the hiding checked below can only come from the trigger's
    // destruction and not from a release.
    engine::Destroy(driver.Find("Home/IconB"));
    driver.Step();
    EXPECT_FALSE(Shown());
    // Ends the touch whose target is gone, so the second half starts without a finger on the
    // screen.
    driver.input().EndTouch(0);
    driver.Step();

    // A trigger that never used the tooltip leaves it alone when it goes.
    controller->Show(TooltipPosition::Center, "", "別の表示", nullptr);
    // The tooltip was shown through the controller, so IconA does not own what is on display and
    // must not hide it when it goes.
    engine::Destroy(driver.Find("Home/IconA"));
    driver.Step();
    EXPECT_TRUE(Shown());
}

// A pop-up kind for the tests: traces its steps ("Menu.Created", "Menu.Show <label>", "Menu.Dismiss
// <label>") and the taps on its item ("Menu.Item").
class MenuPopUI : public game::PopUI {
    // Each override traces before it calls the base class, so the trace gives the order in which
    // the manager calls the steps, interleaved with its own events.
    ENGINE_COMPONENT(MenuPopUI)
    std::string label;
    // Runs inside Create, before the label is assigned, which is why this entry carries none. The
    // template must have a child "Item" with a button.
    void Created() override {
        trace().push_back("Menu.Created");
        transform()->Find("Item")->GetComponent<engine::Button>()->onClick += [] { trace().push_back("Menu.Item"); };
    }
    void Show(engine::Vector2 position) override {
        trace().push_back("Menu.Show " + label);
        game::PopUI::Show(position);
    }
    void Dismiss() override {
        trace().push_back("Menu.Dismiss " + label);
        game::PopUI::Dismiss();
    }
};

// The same resource as the registration "PopUI/MenuPopUI", written as a full path; the two have to
// stay in step.
constexpr const char* kMenuTemplate = "resources:///PopUI/MenuPopUI";

class PopUITest : public AfterTitleTest {
protected:
    // The template and its path are set up before StartUp, so that the pop-up scene finds them
    // when it is brought up.
    void SetUp() override {
        engine::ResourceRegistry::Instance().RegisterTemplate("PopUI/MenuPopUI", [] {
            engine::GameObject* root = engine::GameObject::CreateTemplate("MenuPopUI", true);
            // Pop-ups made from the template start inactive and stay hidden until they are shown.
            root->SetActive(false);
            root->rectTransform()->sizeDelta = {300, 200};
            root->AddComponent<engine::Image>();
            engine::GameObject* item = engine::GameObject::CreateUI("Item", root->transform());
            item->rectTransform()->sizeDelta = {280, 80};
            item->AddComponent<engine::Image>();
            item->AddComponent<engine::Button>();
            root->AddComponent<MenuPopUI>();
            return root;
        });
        game::AfterTitleOverlayScenes::AddPopUITemplatePath(kMenuTemplate);
        RegisterScreen();
        StartUp({"PopUI"});
        scene = stacker->FindSceneController<game::PopUISceneController>();
        ASSERT_NE(scene, nullptr);
        manager = scene->manager.Get();
        ASSERT_NE(manager, nullptr);
        // The events go into the same trace as the pop-up's own steps, so one comparison covers
        // the order of both.
        manager->OnShow += [] { trace().push_back("OnShow"); };
        manager->OnDismiss += [] { trace().push_back("OnDismiss"); };
    }

    // Gives null when the manager cannot create the pop-up. The label tells several menus apart in
    // the trace.
    MenuPopUI* Menu(const char* label) {
        MenuPopUI* menu = manager->Create<MenuPopUI>();
        if (menu) menu->label = label;
        return menu;
    }
    bool CatcherShown() { return scene->clickCheck->gameObject()->activeSelf(); }
    // The middle of a 1080 by 1920 screen.
    engine::Vector2 Centre() { return {540, 960}; }

    game::PopUISceneController* scene = nullptr;
    game::PopUIManager* manager = nullptr;
};

TEST_F(PopUITest, ACreatedPopUpWaitsHiddenUnderTheRoot) {
    EXPECT_FALSE(CatcherShown());
    MenuPopUI* menu = Menu("A");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(trace(), std::vector<std::string>{"Menu.Created"});
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    // Pop-ups hang under the manager's root even before they are shown.
    EXPECT_EQ(menu->transform()->parent(), manager->root.Get());
    EXPECT_FALSE(manager->CanDismiss());
}

TEST_F(PopUITest, AClassWithoutTemplateIsReportedAndGivesNothing) {
    // Empties the log first, so an earlier line cannot satisfy the search.
    engine::Log::Clear();
    // The base class has no template of its own, unlike MenuPopUI, so Create has nothing to build
    // from.
    EXPECT_EQ(manager->Create<game::PopUI>(), nullptr);
    bool reported = false;
    for (const auto& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Info && line.text == "PopUIは有効なポップUIのコンポーネントではありません。")
            reported = true;
    EXPECT_TRUE(reported);
}

TEST_F(PopUITest, ShowingAnotherPopUpDismissesTheFirstAndTheCatcherStays) {
    MenuPopUI* a = Menu("A");
    MenuPopUI* b = Menu("B");
    trace().clear();
    manager->Show(a, {300, 400});
    EXPECT_TRUE(CatcherShown());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->transform()->position().x, 300);
    EXPECT_EQ(a->transform()->position().y, 400);
    // Show takes only x and y; the depth comes from the root, which keeps the pop-up in the plane
    // of its canvas.
    EXPECT_EQ(a->transform()->position().z, manager->root->position().z);
    manager->Show(b, {700, 1200});
    // The second Show finishes dismissing A, including OnDismiss, before it raises OnShow for B.
    // Listeners therefore never see two pop-ups open at once.
    EXPECT_EQ(trace(), (std::vector<std::string>{"OnShow", "Menu.Show A", "Menu.Dismiss A", "OnDismiss", "OnShow",
                                                 "Menu.Show B"}));
    EXPECT_TRUE(CatcherShown());
    EXPECT_EQ(manager->ActiveUI(), b);
    // Destruction takes effect when a frame is stepped. The reference turns false once its object
    // is gone, whereas the plain pointer a could no longer be asked.
    engine::Ref<MenuPopUI> gone(a);
    driver.Step();
    EXPECT_FALSE(gone) << "the dismissed pop-up was not destroyed";
}

TEST_F(PopUITest, ShowingTheShownPopUpAgainOnlyMovesIt) {
    MenuPopUI* a = Menu("A");
    manager->Show(a, {300, 400});
    trace().clear();
    manager->Show(a, {500, 600});
    // Neither event is raised, because the same pop-up stays open and only receives a new
    // position.
    EXPECT_EQ(trace(), std::vector<std::string>{"Menu.Show A"});
    // A destruction requested by mistake would take effect in this frame, so the pop-up is checked
    // only afterwards.
    driver.Step();
    ASSERT_EQ(manager->ActiveUI(), a) << "the pop-up was destroyed";
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->transform()->position().x, 500);
    EXPECT_EQ(a->transform()->position().y, 600);
    EXPECT_TRUE(CatcherShown());
    EXPECT_TRUE(manager->CanDismiss());
}

TEST_F(PopUITest, ATapOutsideThePopUpDismissesItAndDoesNotReachTheScreen) {
    MenuPopUI* a = Menu("A");
    manager->Show(a, {300, 400});
    trace().clear();
    // This point lies well beyond the 300 by 200 box shown at 300, 400, so the tap lands on the
    // click catcher.
    driver.Tap({900, 1700});
    EXPECT_EQ(trace(), (std::vector<std::string>{"Menu.Dismiss A", "OnDismiss"}));
    EXPECT_FALSE(CatcherShown());
    EXPECT_FALSE(manager->CanDismiss());

    // Without a pop-up the tap reaches the screen.
    trace().clear();
    // The same point as before now hits the full-screen button, which shows that it was the
    // catcher that held back the first tap.
    driver.Tap({900, 1700});
    EXPECT_EQ(trace(), std::vector<std::string>{"Screen tapped"});
}

TEST_F(PopUITest, TheItemsOfAShownPopUpTakeTheirOwnTaps) {
    MenuPopUI* a = Menu("A");
    manager->Show(a, Centre());
    trace().clear();
    // The item lies inside the pop-up, and the catcher covers the screen at this moment, so the
    // press also shows that the pop-up is above the catcher.
    ASSERT_TRUE(driver.Press(a->transform()->Find("Item")->gameObject()));
    EXPECT_EQ(trace(), std::vector<std::string>{"Menu.Item"});
    // Using an item does not close the pop-up by itself; the trace likewise holds no dismissal.
    EXPECT_TRUE(manager->CanDismiss());
}

TEST_F(PopUITest, TheBackKeyDismissesAShownPopUpAndOtherwisePassesOn) {
    MenuPopUI* a = Menu("A");
    manager->Show(a, Centre());
    trace().clear();
    // The pop-up scene takes this first key, so the screen's controller does not trace it. With
    // nothing left to dismiss, the second key reaches the screen.
    driver.PressBackKey();
    EXPECT_EQ(trace(), (std::vector<std::string>{"Menu.Dismiss A", "OnDismiss"}));
    EXPECT_FALSE(CatcherShown());
    trace().clear();
    driver.PressBackKey();
    EXPECT_EQ(trace(), std::vector<std::string>{"Screen.Back"});
}

TEST_F(PopUITest, DismissingWithoutAPopUpRaisesNothing) {
    trace().clear();
    manager->Dismiss();
    EXPECT_TRUE(trace().empty());

    // A pop-up destroyed by something else still lets the next dismissal hide the catcher.
    MenuPopUI* a = Menu("A");
    manager->Show(a, Centre());
    // Goes past the manager, which is not told that its pop-up has gone, and leaves the catcher
    // shown.
    engine::Destroy(a->gameObject());
    driver.Step();
    trace().clear();
    driver.PressBackKey();
    // No "Menu.Dismiss" appears because there is no pop-up left to call, yet OnDismiss is still
    // raised and the catcher goes away.
    EXPECT_EQ(trace(), std::vector<std::string>{"OnDismiss"});
    EXPECT_FALSE(CatcherShown());
}

}  // namespace
