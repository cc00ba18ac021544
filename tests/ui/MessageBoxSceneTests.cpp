#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "BoxTestSupport.h"
#include "engine/Log.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/MessageBoxSimple.h"

using namespace boxtest;
using game::MessageBoxButtonData;
using game::MessageBoxOneButton;
using game::MessageBoxSimple;

namespace {

class HostScene : public BoxTest {
protected:
    MessageBoxSimple* Open(const std::string& name, bool cancelable = true) {
        MessageBoxSimple* box = Make(name);
        box->SetCancelable(cancelable);
        manager->Show(box);
        return box;
    }
    MessageBoxSimple* Make(const std::string& name) {
        MessageBoxSimple* box = manager->Create<MessageBoxSimple>();
        box->gameObject()->name = name;
        box->SetMessage(name + "の本文");
        return box;
    }
    // A point on the dim background beside every box (the lower left of the screen).
    void TapBeside() {
        driver.Step();
        driver.Tap({40, 40});
    }
    engine::GameObject* TopHitBeside() {
        auto hits = driver.HitsAt({40, 40});
        return hits.empty() ? nullptr : hits.front();
    }
};

}  // namespace

TEST_F(HostScene, StartsWithTheBackgroundHiddenAndLetsTheBackKeyThrough) {
    StartUp();
    EXPECT_FALSE(scene->Background()->activeSelf());
    EXPECT_FALSE(scene->BackgroundWormhole()->enabled());
    EXPECT_FALSE(scene->TutorialArrow()->gameObject()->activeSelf());
    EXPECT_FALSE(scene->InputAndroidBackKey());
    driver.PressBackKey();
    EXPECT_EQ(trace(), (Trace{"Home.Back"}));
    // Touches reach the screen below while no box is open.
    trace().clear();
    TapBeside();
    EXPECT_EQ(trace(), (Trace{"HomeButton"}));
}

TEST_F(HostScene, BackgroundTapClosesACancelableBoxWithTheClosingSound) {
    StartUp();
    Open("A");
    EXPECT_TRUE(scene->Background()->activeSelf());
    EXPECT_EQ(TopHitBeside(), scene->Background());
    trace().clear();
    EXPECT_FALSE(audio->IsPlaying("SE_002"));
    TapBeside();
    EXPECT_TRUE(audio->IsPlaying("SE_002"));
    EXPECT_TRUE(trace().empty()) << "the tap reached the screen below";
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 0);
    EXPECT_FALSE(scene->Background()->activeSelf());
}

TEST_F(HostScene, BoxThatIsNotCancelableIgnoresTapsBesideItAndSwallowsTheBackKey) {
    StartUp();
    Open("Locked", false);
    trace().clear();
    TapBeside();
    driver.PressBackKey();
    EXPECT_TRUE(trace().empty()) << "nothing below the box may take the tap or the key";
    EXPECT_FALSE(audio->IsPlaying("SE_002"));
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 1);
    EXPECT_TRUE(scene->InputAndroidBackKey());
}

TEST_F(HostScene, BackKeyCancelsTheForefrontBoxOnly) {
    StartUp();
    Open("A");
    Open("B");
    trace().clear();
    driver.PressBackKey();
    ASSERT_EQ(manager->ActiveMessageBoxCount(), 1);
    EXPECT_EQ(manager->GetMessageBoxAtIndex(0)->gameObject()->name, "A");
    EXPECT_TRUE(trace().empty());
    EXPECT_FALSE(audio->IsPlaying("SE_002")) << "the back key cancels silently";
}

TEST_F(HostScene, BackgroundLiesDirectlyBeneathTheForefrontBox) {
    StartUp();
    Open("A");
    EXPECT_EQ(BoxRootChildren(), (std::vector<std::string>{"Background", "A"}));
    Open("B");
    EXPECT_EQ(BoxRootChildren(), (std::vector<std::string>{"A", "Background", "B"}));
    manager->CancelForefront();
    driver.Step();
    EXPECT_EQ(BoxRootChildren(), (std::vector<std::string>{"Background", "A"}));
}

// Boxes created and left unshown, and boxes shown in another order than they were created, leave the
// background right beneath the box shown last.
TEST_F(HostScene, BackgroundFollowsTheShowOrderNotTheCreationOrder) {
    StartUp();
    MessageBoxSimple* first = Make("First");
    Make("Unshown");
    MessageBoxSimple* second = Make("Second");
    manager->Show(second);
    EXPECT_EQ(BoxRootChildren(), (std::vector<std::string>{"First", "Unshown", "Background", "Second"}));
    manager->Show(first);
    EXPECT_EQ(BoxRootChildren(), (std::vector<std::string>{"Unshown", "Second", "Background", "First"}));
    EXPECT_EQ(TopHitBeside(), scene->Background());

    manager->Dismiss(first);
    driver.Step();
    EXPECT_EQ(BoxRootChildren(), (std::vector<std::string>{"Unshown", "Background", "Second"}));
    manager->Dismiss(second);
    driver.Step();
    EXPECT_FALSE(scene->Background()->activeSelf());
}

TEST_F(HostScene, ButtonsOfTheForefrontBoxTakePressesAndOlderBoxesDoNot) {
    StartUp();
    auto* older = manager->Create<MessageBoxOneButton>();
    Trace presses;
    older->SetButton(MessageBoxButtonData("ショップへ", [&] { presses.push_back("older"); }));
    manager->Show(older);
    auto* front = manager->Create<MessageBoxOneButton>();
    front->SetButton(MessageBoxButtonData("閉じる", [&] { presses.push_back("front"); }));
    manager->Show(front);
    driver.Step();
    // The older box's button lies under the front box (same place, as both come from one template):
    // the tap there reaches the front box's button.
    EXPECT_FALSE(driver.PressButton("ショップへ"));
    EXPECT_TRUE(driver.PressButton("閉じる"));
    EXPECT_EQ(presses, (Trace{"front", "front"}));
}

// The box gallery is built above this layer and handed in through MessageBoxSceneServices. A default
// build hands in none: the box scene, even as the first scene, then has no gallery and looks for no
// template.
TEST_F(HostScene, WithoutAGalleryBuilderTheFirstSceneShowsNoGallery) {
    StartUp(game::MessageBoxScene::SceneName);
    EXPECT_TRUE(scene->debugUIRoot->gameObject()->Children().empty());
    EXPECT_FALSE(scene->debugTemplate);
    for (const engine::LogLine& line : engine::Log::Lines())
        EXPECT_EQ(line.text.find("MessageBoxSceneDebug"), std::string::npos) << line.text;
}

namespace {

// A gallery builder as a developer build gives one: its template is a single button.
class GalleryBuilder : public HostScene {
protected:
    GalleryBuilder() {
        game::MessageBoxSceneServices::Installed().BuildGalleryTemplate = [] {
            engine::GameObject* root = engine::GameObject::CreateTemplate("Gallery", true);
            engine::GameObject* button = engine::GameObject::CreateUI("Sample", root->transform());
            button->AddComponent<engine::Button>()->targetGraphic = button->AddComponent<engine::Image>();
            return root;
        };
    }
};

}  // namespace

TEST_F(GalleryBuilder, GivesTheFirstChildOfTheDebugRootWhenTheBoxSceneIsTheFirstScene) {
    StartUp(game::MessageBoxScene::SceneName);
    const auto& children = scene->debugUIRoot->gameObject()->Children();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children.front()->name, "Gallery(Clone)");
    EXPECT_TRUE(children.front()->activeInHierarchy());
    driver.Step();
    // Its button takes taps: no box hides it.
    EXPECT_TRUE(driver.Press(driver.Find("MessageBox/DebugUI/Gallery(Clone)/Sample")));
}

TEST_F(GalleryBuilder, GivesNothingWhenAnotherSceneIsTheFirstScene) {
    StartUp();
    EXPECT_TRUE(scene->debugUIRoot->gameObject()->Children().empty());
}

// A box shown a second time is only brought to the front: listed once, its show callbacks run once,
// the background moves beneath it.
TEST_F(HostScene, ShowingAShownBoxBringsItToTheFrontOnly) {
    StartUp();
    MessageBoxSimple* a = Open("A");
    Open("B");
    int shows = 0;
    a->WillShowCallback.Add([&] { ++shows; });
    manager->Show(a);
    EXPECT_EQ(shows, 0);
    ASSERT_EQ(manager->ActiveMessageBoxCount(), 2);
    EXPECT_EQ(manager->GetMessageBoxAtIndex(1), a);
    EXPECT_EQ(BoxRootChildren(), (std::vector<std::string>{"B", "Background", "A"}));
}

namespace {

class BoxClosing;

// One way a player closes the boxes (a button press or the back key), after a screen opened them in
// an awkward way.
struct ClosingCase {
    const char* name;
    std::function<void(BoxClosing& test)> run;
};

void PrintTo(const ClosingCase& closing, std::ostream* os) { *os << closing.name; }

class BoxClosing : public HostScene, public ::testing::WithParamInterface<ClosingCase> {
public:
    using HostScene::Open;
    // A box that is not cancelable, with one button; `onClick` is given the box.
    MessageBoxOneButton* OneButton(const std::string& label, std::function<void(game::MessageBox*)> onClick) {
        auto* box = manager->Create<MessageBoxOneButton>();
        box->SetMessage(label + "の本文");
        engine::Ref<game::MessageBox> ref(box);
        box->SetButton(MessageBoxButtonData(label, [ref, onClick = std::move(onClick)] {
            if (game::MessageBox* b = ref.Get()) onClick(b);
        }));
        box->SetCancelable(false);
        return box;
    }
    void Show(game::MessageBox* box) { manager->Show(box); }
    void Press(const std::string& label) {
        driver.Step();
        ASSERT_TRUE(driver.PressButton(label));
    }
    void PressBackKey() { driver.PressBackKey(); }

    static void Dismiss(game::MessageBox* box) { game::MessageBoxManager::Instance()->Dismiss(box); }
    static void DismissAll() { game::MessageBoxManager::Instance()->DismissAll(); }
};

const ClosingCase closingCases[] = {
    {"ABoxShownTwiceClosedByItsButton",
     [](BoxClosing& test) {
         MessageBoxOneButton* box = test.OneButton("閉じる", &BoxClosing::Dismiss);
         test.Show(box);
         test.Show(box);
         test.Press("閉じる");
     }},
    {"ACancelableBoxShownTwiceClosedByTheBackKey",
     [](BoxClosing& test) {
         game::MessageBox* box = test.Open("A");
         test.Show(box);
         test.PressBackKey();
     }},
    {"AButtonThatClosesEveryBoxOnABoxThatClosesEveryBoxWhenItCloses",
     [](BoxClosing& test) {
         test.Open("Older", false);
         MessageBoxOneButton* box = test.OneButton("タイトルへ", [](game::MessageBox*) { BoxClosing::DismissAll(); });
         box->DidDismissCallback.Add(&BoxClosing::DismissAll);
         test.Show(box);
         test.Open("Newer", false);
         test.Show(box);
         test.Press("タイトルへ");
     }},
    {"ABoxClosedByItsButtonThatClosesEveryBoxWhileItCloses",
     [](BoxClosing& test) {
         test.Open("Older", false);
         MessageBoxOneButton* box = test.OneButton("閉じる", &BoxClosing::Dismiss);
         box->WillDismissCallback.Add(&BoxClosing::DismissAll);
         box->DidDismissCallback.Add(&BoxClosing::DismissAll);
         test.Show(box);
         test.Press("閉じる");
     }},
};

}  // namespace

// However the boxes were opened, once the player has closed them no background is left and the back
// key and taps reach the screen again.
TEST_P(BoxClosing, LeavesNoBackgroundAndTheBackKeyReachesTheScreen) {
    StartUp();
    GetParam().run(*this);
    driver.Step();
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 0);
    EXPECT_FALSE(scene->Background()->activeSelf());
    trace().clear();
    driver.PressBackKey();
    EXPECT_EQ(trace(), (Trace{"Home.Back"}));
    trace().clear();
    TapBeside();
    EXPECT_EQ(trace(), (Trace{"HomeButton"}));
}

INSTANTIATE_TEST_SUITE_P(HostScene, BoxClosing, ::testing::ValuesIn(closingCases),
                         [](const ::testing::TestParamInfo<ClosingCase>& info) { return std::string(info.param.name); });
