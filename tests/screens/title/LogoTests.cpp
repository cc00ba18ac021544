// The logo and the prologue: the animations that run over frames, the taps that skip them, the change to
// the title that happens once, and the locked account that stops the run at the logo.
#include <algorithm>

#include "TitleTestSupport.h"

namespace title_tests {
namespace {

bool Shown(game::LogoSceneController* logo, bool caution) {
    if (!logo) return false;
    engine::GameObject* screen = caution ? logo->cautionObject.Get() : logo->logoObject.Get();
    return screen && screen->activeInHierarchy();
}

float Scale(engine::GameObject* screen) { return screen ? screen->transform()->localScale.x : 0; }

class LogoTest : public TitleTest {
protected:
    // Until the logo screen is up with its opening animation running.
    void RunUntilLogo() {
        ASSERT_TRUE(RunUntil([this] { return Screens() == std::vector<std::string>{"Logo"} && run->Settled(); }));
        ASSERT_TRUE(Shown(Logo(), false));
    }
};

TEST_F(LogoTest, PlaysTheLogoAndTheCautionOverFramesAndThenBringsUpTheTitle) {
    StartRun();
    RunUntilLogo();
    game::LogoSceneController* logo = Logo();
    ASSERT_TRUE(logo->logoOpenTween && logo->logoCloseTween && logo->cautionOpenTween && logo->cautionCloseTween);
    EXPECT_FALSE(Shown(logo, true));

    // The logo's "open" grows it from 0.9 to 1 over a second of frames, then its "close" holds and
    // shrinks it; only then does the caution come up.
    std::vector<float> logoScales;
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] {
        ++frames;
        if (Shown(Logo(), false)) logoScales.push_back(Scale(Logo()->logoObject.Get()));
        return Shown(Logo(), true);
    }));
    ASSERT_GE(logoScales.size(), 3u);
    EXPECT_LT(logoScales.front(), 0.95f);
    EXPECT_GT(*std::max_element(logoScales.begin(), logoScales.end()), 0.99f);
    EXPECT_LT(logoScales.back(), 0.96f);
    const float logoSeconds =
        game::LogoScene::OpenSeconds + game::LogoScene::HoldSeconds + game::LogoScene::CloseSeconds;
    EXPECT_GE(frames, static_cast<int>(logoSeconds * 30) - 3);
    EXPECT_LE(frames, static_cast<int>(logoSeconds * 30) + 10);
    EXPECT_FALSE(Shown(Logo(), false));
    EXPECT_EQ(Screens(), std::vector<std::string>{"Logo"});

    // The caution runs the same course, then the title takes the logo's place.
    frames = 0;
    ASSERT_TRUE(RunUntil([&] {
        ++frames;
        return !Screens().empty() && Screens().back() == "Title";
    }));
    EXPECT_GE(frames, static_cast<int>(logoSeconds * 30) - 3);
    EXPECT_TRUE(RunUntilScreen("Title"));
}

TEST_F(LogoTest, ATapOnTheLogoShowsTheCautionAtOnceAndATapOnTheCautionGoesToTheTitle) {
    StartRun();
    RunUntilLogo();
    Step(5);  // the logo's "open" is running
    ASSERT_TRUE(Logo()->logoOpenTween->IsPlaying());
    ASSERT_TRUE(Tap("Logo/LogoScreen"));
    EXPECT_TRUE(Shown(Logo(), true));
    EXPECT_FALSE(Shown(Logo(), false));
    EXPECT_FALSE(Logo()->logoOpenTween->IsPlaying());
    EXPECT_TRUE(Logo()->cautionOpenTween->IsPlaying());

    Step(10);
    ASSERT_TRUE(Tap("Logo/CautionScreen"));
    EXPECT_TRUE(Logo()->IsGoingToTitle());
    EXPECT_FALSE(Logo()->cautionOpenTween->IsPlaying());
    EXPECT_TRUE(RunUntilScreen("Title"));
}

TEST_F(LogoTest, ATapWhileTheLogoClosesCancelsItsCloseSoTheCautionIsNotStartedTwice) {
    StartRun();
    RunUntilLogo();
    ASSERT_TRUE(RunUntil([this] { return Logo()->logoCloseTween->IsPlaying(); }));
    ASSERT_TRUE(Tap("Logo/LogoScreen"));
    ASSERT_TRUE(Shown(Logo(), true));
    int cautionOpenings = 0;
    Logo()->cautionOpenTween->OnComplete += [&] { ++cautionOpenings; };
    // Longer than what was left of the logo's "close": had it run on, it would start the caution again.
    const int closeFrames = static_cast<int>((game::LogoScene::HoldSeconds + game::LogoScene::CloseSeconds) * 30);
    Step(closeFrames + 5);
    EXPECT_EQ(cautionOpenings, 1);
    EXPECT_FALSE(Logo()->cautionOpenTween->IsPlaying()) << "the caution's opening was started again";
    EXPECT_TRUE(Logo()->cautionCloseTween->IsPlaying());
    EXPECT_FALSE(Logo()->IsGoingToTitle());
    EXPECT_TRUE(RunUntilScreen("Title"));
}

// A tap on the caution whose click lands in the frame in which the caution's "close" ends (offset 0), or
// in the frame after it (offset 1): the title comes once.
class CautionTapAtTheEnd : public LogoTest, public ::testing::WithParamInterface<int> {
protected:
    // Taps the logo once it is up; the frames from then until the change to the title starts by itself.
    int FramesUntilTheChange() {
        StartRun();
        RunUntilLogo();
        if (!Tap("Logo/LogoScreen")) return -1;
        int frames = 0;
        while (!Logo()->IsGoingToTitle() && frames < 1000) {
            Step();
            ++frames;
        }
        EndRun();
        return frames;
    }
};

TEST_P(CautionTapAtTheEnd, ChangesToTheTitleOnlyOnce) {
    const int frames = FramesUntilTheChange();
    ASSERT_GT(frames, 10);
    ASSERT_LT(frames, 1000);

    StartRun();
    RunUntilLogo();
    ASSERT_TRUE(Tap("Logo/LogoScreen"));
    // The press goes down in the next frame and is released (clicked) in the one after.
    Step(frames - 2 + GetParam());
    ASSERT_FALSE(Logo()->IsGoingToTitle());
    engine::GameObject* caution = Logo()->cautionObject.Get();
    ASSERT_TRUE(caution && caution->activeInHierarchy());
    const bool reached = run->driver.Press(caution);
    if (GetParam() == 0) {
        EXPECT_TRUE(reached) << "the tap did not reach the caution";
    }
    EXPECT_TRUE(Logo()->IsGoingToTitle());
    ASSERT_TRUE(RunUntilScreen("Title"));
    engine::Ref<game::TitleSceneController> title(Title());
    Step(90);
    EXPECT_EQ(Screens(), std::vector<std::string>{"Title"});
    EXPECT_TRUE(title) << "a second change replaced the title";
}

INSTANTIATE_TEST_SUITE_P(Frames, CautionTapAtTheEnd, ::testing::Values(0, 1));

TEST_F(LogoTest, ALockedAccountStopsAtTheLogoWithItsNoticeAndNothingLeadsAway) {
    StartRun("Logo", [] {
        game::User user;
        user.reference_code = "LOCKED01";
        user.user_code = "u-locked";
        user.is_locked = true;
        ASSERT_TRUE(game::DatabaseAccess::Insert(user));
    });
    const BoxView notice{"このアカウントはロックされています。", {}};
    ASSERT_TRUE(RunUntilBoxes({notice}));
    EXPECT_FALSE(Shown(Logo(), false));
    EXPECT_FALSE(Shown(Logo(), true));
    // Ten seconds of frames, taps on the screen and the back key change nothing.
    Step(300);
    run->driver.Tap({540, 960});
    run->driver.PressBackKey();
    Step(30);
    EXPECT_EQ(Screens(), std::vector<std::string>{"Logo"});
    EXPECT_EQ(OpenBoxes(), std::vector<BoxView>{notice});
}

TEST_F(LogoTest, AFirstLaunchPassesTheLockTestAndStartsWithEverySoundStopped) {
    StartRun("Logo", [this] {
        // Music still playing from before the restart.
        run->audio->Play("BGM_002");
        ASSERT_TRUE(run->audio->IsPlaying("BGM_002"));
    });
    RunUntilLogo();
    EXPECT_FALSE(Logo()->IsLocked());
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_FALSE(run->audio->IsPlaying("BGM_002"));
}

TEST_F(LogoTest, ThePrologueHasOneButtonThatPutsTheTitleInItsPlace) {
    StartRun("Prologue");
    ASSERT_TRUE(RunUntilScreen("Prologue"));
    ASSERT_TRUE(Tap("Prologue/Button"));
    EXPECT_TRUE(RunUntilScreen("Title"));
}

}  // namespace
}  // namespace title_tests
