#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OverlayTestSupport.h"
#include "framework/FloatingSceneController.h"
#include "framework/TransitionSceneController.h"

using namespace overlaytest;
using game::FloatingSceneController;

namespace {

class Floating : public OverlayTest {
protected:
    void SetUp() override {
        // The screen-change overlay stays out of the way: these tests are about the floating button.
        settings.requireSceneNames = {"Loading"};
        for (const char* name : {"Home", "Shop", "Gacha"}) {
            Behaviour(name).backKey = true;
            Behaviour(name).traceBackKey = true;
        }
        StartUp("Home");
        Run(stacker->PushCoroutine("Floating"));
        floating = stacker->FindSceneController<FloatingSceneController>();
        ASSERT_NE(floating, nullptr);
        trace().clear();
    }

    // Settles every stack.
    void Settle() { StepUntil([&] { return !stacker->IsAnyStackInProcessOfStacking(); }); }
    int Count(const std::string& line) { return static_cast<int>(std::count(trace().begin(), trace().end(), line)); }
    bool PressButton() { return driver.Press(floating->button->gameObject()); }

    FloatingSceneController* floating = nullptr;
};

}  // namespace

TEST_F(Floating, TheButtonShowsWhileTheFullScreenStackHoldsMoreThanOneScreenAndTheBackKeyPopsThen) {
    // "Home" alone: hidden, and the back key goes on to the screen.
    EXPECT_FALSE(floating->GetBackButtonVisible());
    driver.PressBackKey();
    EXPECT_EQ(Count("Home.Back"), 1);
    EXPECT_EQ(stacker->GetSceneCount(2), 1);

    stacker->Push("Shop");
    Settle();
    EXPECT_TRUE(floating->GetBackButtonVisible());
    driver.PressBackKey();
    Settle();
    EXPECT_EQ(Count("Shop.Back"), 0);
    EXPECT_EQ(StackNames(2), (std::vector<std::string>{"Home"}));
    EXPECT_FALSE(floating->GetBackButtonVisible());

    // The button itself pops too.
    stacker->Push("Gacha");
    Settle();
    ASSERT_TRUE(PressButton());
    Settle();
    EXPECT_EQ(StackNames(2), (std::vector<std::string>{"Home"}));
}

TEST_F(Floating, APressWhileAnyStackIsChangingDoesNothing) {
    stacker->Push("Shop");
    Settle();
    // A change of the header's stack that takes a few frames.
    Behaviour("Header").waitFrames["DidLoad"] = 5;
    stacker->Push("Header");
    ASSERT_TRUE(stacker->IsAnyStackInProcessOfStacking());
    EXPECT_TRUE(PressButton());  // the press reaches the button, which ignores it
    driver.PressBackKey();
    EXPECT_EQ(Count("Shop.Back"), 1);  // the floating scene let the key through to the screen
    Settle();
    EXPECT_EQ(StackNames(2), (std::vector<std::string>{"Home", "Shop"}));
    ASSERT_TRUE(PressButton());
    Settle();
    EXPECT_EQ(StackNames(2), (std::vector<std::string>{"Home"}));
}

TEST_F(Floating, AChangeNestedInAFullScreenChangeDoesNotOpenTheButtonBeforeTheOuterChangeEnds) {
    stacker->Push("Shop");
    Settle();
    // "Gacha" brings up the header while it appears, then takes some more frames before stack 2 ends.
    Behaviour("Gacha").onStep = [this](game::SceneController& c, const std::string& step) {
        if (step == "WillAppear") c.StartCoroutine(stacker->PushCoroutine("Header"));
    };
    Behaviour("Gacha").waitFrames["WillAppear"] = 8;
    stacker->Push("Gacha");
    StepUntil([&] { return stacker->HasLoaded("Header") && !StackOf(6)->InProcessOfStacking(); });
    ASSERT_TRUE(StackOf(2)->InProcessOfStacking());
    // The header's change has ended inside the change of stack 2: presses still do nothing.
    EXPECT_TRUE(PressButton());
    driver.PressBackKey();
    EXPECT_TRUE(StackOf(2)->InProcessOfStacking());
    Settle();
    EXPECT_EQ(StackNames(2), (std::vector<std::string>{"Home", "Shop", "Gacha"}));
}

TEST_F(Floating, AHiddenButtonLetsTheBackKeyThroughUntilTheNextChangeOfTheFullScreenStack) {
    stacker->Push("Shop");
    Settle();
    floating->SetBackButtonVisible(false);
    driver.PressBackKey();
    EXPECT_EQ(Count("Shop.Back"), 1);
    EXPECT_EQ(stacker->GetSceneCount(2), 2);
    // A change of another stack leaves it hidden; the next change of stack 2 sets it by the rule.
    Run(stacker->PushCoroutine("Header"));
    EXPECT_FALSE(floating->GetBackButtonVisible());
    stacker->Push("Gacha");
    Settle();
    EXPECT_TRUE(floating->GetBackButtonVisible());
}

TEST_F(Floating, AnUnloadedFloatingSceneNoLongerFollowsTheStacker) {
    stacker->Push("Shop");
    Settle();
    engine::Ref<engine::Button> button = floating->button;
    Run(stacker->ClearCoroutine(3));
    EXPECT_FALSE(stacker->HasLoaded("Floating"));
    stacker->Push("Gacha");
    Settle();
    driver.PressBackKey();
    EXPECT_EQ(Count("Gacha.Back"), 1);
    EXPECT_EQ(stacker->GetSceneCount(2), 3);
}
