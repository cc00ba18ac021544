#include <gtest/gtest.h>

#include "BoxTestSupport.h"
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

TEST_F(HostScene, GalleryShowsOnlyWhenTheBoxSceneIsTheFirstScene) {
    StartUp();
    EXPECT_TRUE(scene->debugUIRoot->gameObject()->Children().empty());
}

TEST_F(HostScene, GalleryShowsSampleBoxesWhenTheBoxSceneIsTheFirstScene) {
    StartUp(game::MessageBoxScene::SceneName);
    const auto& children = scene->debugUIRoot->gameObject()->Children();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children.front()->name, "MessageBoxSceneDebug(Clone)");
    driver.Step();

    for (const char* sample : {"Simple", "OneButton", "OneButtonNotCancelable", "MultipleButton", "SimpleWithImage",
                               "MultipleButtonWithImage", "Scroll"}) {
        SCOPED_TRACE(sample);
        ASSERT_TRUE(driver.PressButton(sample));
        EXPECT_EQ(manager->ActiveMessageBoxCount(), 1);
        manager->DismissAll();
        driver.Step();
    }
    // The sample that is not cancelable closes through its own button.
    ASSERT_TRUE(driver.PressButton("OneButtonNotCancelable"));
    EXPECT_FALSE(manager->CanCancelForefront());
    ASSERT_TRUE(driver.PressButton("閉じる"));
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 0);
}
