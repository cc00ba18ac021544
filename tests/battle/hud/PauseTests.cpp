#include "HudFixture.h"

#include <stdexcept>

#include "battle/hud/BattleHudServices.h"
#include "framework/AudioPlayer.h"
#include "ui/MessageBoxManager.h"

namespace game::testing {
namespace {

using Style = DispatchButtonUIStyle;

class Pause : public HudBattle {
protected:
    // The open pause box; the test stops when there is none.
    MessageBoxBattlePause* Box() const {
        MessageBoxBattlePause* box = hud->PauseBox();
        if (!box) throw std::runtime_error("no pause box is open");
        return box;
    }

    [[nodiscard]] ::testing::AssertionResult OpenPause() {
        if (!Tap(hud->pauseButton)) return ::testing::AssertionFailure() << "the pause button is not reachable";
        if (!Box() || MessageBoxManager::Instance()->ActiveMessageBoxCount() != 1)
            return ::testing::AssertionFailure() << "no pause box";
        return ::testing::AssertionSuccess();
    }
    [[nodiscard]] bool Close() { return Tap(Box()->frameCancelButton); }

    // A drag along a slider, from `from` to `to` of its width (0 left edge, 1 right edge).
    void DragSlider(engine::Slider* slider, float from, float to, int frames) {
        engine::Rect r = slider->gameObject()->rectTransform()->WorldRect();
        auto at = [&](float f) { return engine::Vector2(r.x + r.width * f, r.y + r.height * 0.5f); };
        driver->Drag(at(from), at(to), frames);
    }

    float TagVolume(const char* tag) const { return AudioPlayer::Instance()->GetTagVolume(tag); }
};

// The pause box stops the battle clock and the fight's inputs; closing it, by its button or by a touch
// beside it, writes the volumes and the style to the settings and the battle runs again.
TEST_F(Pause, StopsTheClockAndTheInputAndClosingStoresTheSettings) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return Tappable(1); }));
    ASSERT_FALSE(Prefs::HasKey(PrefsKeys::BgmVolume.Name));
    ASSERT_TRUE(OpenPause());
    EXPECT_EQ(pauses, 1);
    const float time = ScaledTime();
    const int steps = headless->Steps();
    const int onLane = Lane()->FollowerSoldiersCount();
    driver->Step(30);
    EXPECT_EQ(ScaledTime(), time);
    EXPECT_EQ(headless->Steps(), steps);
    EXPECT_FALSE(SwapInput()->enabled());
    EXPECT_TRUE(Shown(Box()->dispatchUIStyleRoot));
    EXPECT_TRUE(Shown(Box()->singleRowDispatchButtonUIStyleObject));
    EXPECT_FALSE(Shown(Box()->twoRowsDispatchButtonUIStyleObject));

    ASSERT_TRUE(Close());
    EXPECT_EQ(MessageBoxManager::Instance()->ActiveMessageBoxCount(), 0);
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(SwapInput()->enabled());
    EXPECT_TRUE(Prefs::HasKey(PrefsKeys::BgmVolume.Name));
    EXPECT_TRUE(Prefs::HasKey(PrefsKeys::SeVolume.Name));
    EXPECT_TRUE(Prefs::HasKey(PrefsKeys::DispatchButtonUIStyle.Name));
    EXPECT_EQ(Prefs::Get(PrefsKeys::BgmVolume), TagVolume("BGM"));
    EXPECT_EQ(Prefs::Get(PrefsKeys::SeVolume), TagVolume("SE"));
    EXPECT_EQ(Prefs::Get(PrefsKeys::DispatchButtonUIStyle), 0);
    driver->Step(3);
    EXPECT_GT(ScaledTime(), time);

    // A touch on the fight while paused reaches the box's background, not the button: it closes the
    // box, which resumes the battle, and dispatches nothing.
    Prefs::DeleteKey(PrefsKeys::SeVolume.Name);
    ASSERT_TRUE(OpenPause());
    EXPECT_FALSE(Tap(Button(1)->button));
    EXPECT_EQ(MessageBoxManager::Instance()->ActiveMessageBoxCount(), 0);
    EXPECT_EQ(resumes, 2);
    EXPECT_TRUE(Prefs::HasKey(PrefsKeys::SeVolume.Name));
    EXPECT_EQ(Lane()->FollowerSoldiersCount(), onLane);
    ASSERT_TRUE(RunUntil([&] { return Tappable(1); }));
    ASSERT_TRUE(Tap(Button(1)->button));
    EXPECT_TRUE(RunUntil([&] { return Lane()->FollowerSoldiersCount() == onLane + 1; }, 5));
}

// The sliders change the volumes at once and the settings on closing; the first change of the effect
// volume after opening plays no sample, a drag plays at most one sample a second.
TEST_F(Pause, SlidersSetTheVolumesAndSampleTheEffectVolumeOncePerSecond) {
    Start();
    // More than a second of real time after start-up, so that the first sample may play.
    driver->Step(31);
    AudioPlayer::Instance()->SetTagVolume("BGM", 0.8f);
    ASSERT_TRUE(OpenPause());
    EXPECT_FLOAT_EQ(Box()->BgmVolume(), 0.8f);
    EXPECT_FLOAT_EQ(Box()->SeVolume(), 1.0f);
    EXPECT_FLOAT_EQ(TagVolume("BGM"), 0.8f) << "filling the box changes no volume";

    DragSlider(Box()->bgmVolumeSlider.Get(), 0.9f, 0.25f, 8);
    EXPECT_NEAR(TagVolume("BGM"), 0.25f, 0.02f);
    EXPECT_FALSE(Prefs::HasKey(PrefsKeys::BgmVolume.Name)) << "written only on closing";

    const int samples = SEPlays(BattleUI::SeSampleSE);
    DragSlider(Box()->seVolumeSlider.Get(), 0.9f, 0.4f, 10);
    EXPECT_NEAR(TagVolume("SE"), 0.4f, 0.02f);
    EXPECT_EQ(SEPlays(BattleUI::SeSampleSE), samples + 1) << "the first change is silent, then one sample";
    driver->Step(31);
    DragSlider(Box()->seVolumeSlider.Get(), 0.4f, 0.6f, 10);
    EXPECT_EQ(SEPlays(BattleUI::SeSampleSE), samples + 2);

    ASSERT_TRUE(Close());
    EXPECT_NEAR(Prefs::Get(PrefsKeys::BgmVolume), 0.25f, 0.02f);
    EXPECT_NEAR(Prefs::Get(PrefsKeys::SeVolume), 0.6f, 0.02f);

    // Opened again, the first change is swallowed again.
    ASSERT_TRUE(OpenPause());
    const int before = SEPlays(BattleUI::SeSampleSE);
    ASSERT_TRUE(Tap(Box()->seVolumeSlider->gameObject()));
    EXPECT_EQ(SEPlays(BattleUI::SeSampleSE), before);
}

// The style button switches the dispatch buttons with their animation although the battle is paused;
// a tap during the switch does nothing; the camera pivot and the boss gauge follow; closing stores
// the new style.
TEST_F(Pause, StyleSwitchAnimatesWhilePausedAndIsStored) {
    Start();
    ASSERT_TRUE(OpenPause());
    const float time = ScaledTime();
    engine::Vector3 start = Buttons()->groups[0]->transform()->EffectiveLocalPosition();
    ASSERT_TRUE(Tap(Box()->dispatchUIStyleChangeButton));
    EXPECT_EQ(Box()->GetDispatchButtonUIStyle(), Style::TwoRows);
    EXPECT_TRUE(Shown(Box()->twoRowsDispatchButtonUIStyleObject));
    EXPECT_FALSE(Shown(Box()->singleRowDispatchButtonUIStyleObject));
    ASSERT_TRUE(Buttons()->IsSwitching());
    ASSERT_TRUE(Tap(Box()->dispatchUIStyleChangeButton));
    EXPECT_EQ(Box()->GetDispatchButtonUIStyle(), Style::TwoRows) << "no switch while one is animating";
    EXPECT_NE(Buttons()->groups[0]->transform()->EffectiveLocalPosition(), start) << "the groups move while paused";
    ASSERT_TRUE(RunUntil([&] { return !Buttons()->IsSwitching(); }, 30));
    EXPECT_EQ(Buttons()->Style(), Style::TwoRows);
    EXPECT_EQ(Buttons()->groups[0]->transform()->EffectiveLocalPosition(), Buttons()->anchorForTwoRowsStyle[0]->EffectiveLocalPosition());
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(Button(i)->IsFront()) << "button " << i;
    ASSERT_TRUE(RunUntil([&] { return camera->ZoomPivotY() == hud->zoomPivotYForTwoRowsStyle; }, 10));
    EXPECT_EQ(hud->bossUI->hpGaugeRoot->EffectiveLocalPosition(), hud->bossUI->anchorForTwoRowsStyle->EffectiveLocalPosition());
    EXPECT_EQ(ScaledTime(), time);

    ASSERT_TRUE(Close());
    EXPECT_EQ(Prefs::Get(PrefsKeys::DispatchButtonUIStyle), 1);
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(Buttons()->IsDispatchButtonDisplayed(i));
}

// A stage that does not allow the switch hides the style section; closing writes the stored style
// back unchanged.
TEST_F(Pause, WithoutTheStyleSwitchTheSectionIsHiddenAndTheStyleKept) {
    Start(Party(7), [](BattleSceneSettings& settings) {
        settings.dispatchUIStyleSwitchable = false;
        Prefs::Set(PrefsKeys::DispatchButtonUIStyle, 1);
    });
    ASSERT_TRUE(OpenPause());
    EXPECT_FALSE(Shown(Box()->dispatchUIStyleRoot));
    ASSERT_TRUE(Close());
    EXPECT_EQ(Prefs::Get(PrefsKeys::DispatchButtonUIStyle), 1);
    EXPECT_EQ(Buttons()->Style(), Style::TwoRows);
}

// The back key pauses only when the pause button is shown and the dispatch tutorial's overlay is not.
TEST_F(Pause, TheDispatchTutorialOverlayForbidsPausing) {
    Start();
    EXPECT_TRUE(hud->CanPauseBattle());
    hud->SetDispatchTutorialUIActive(true);
    EXPECT_FALSE(hud->CanPauseBattle());
    hud->SetDispatchTutorialUIActive(false);
    EXPECT_TRUE(hud->CanPauseBattle());
    hud->HideInteractiveUI();
    EXPECT_FALSE(hud->CanPauseBattle());
    hud->ShowInteractiveUI();
    EXPECT_TRUE(hud->CanPauseBattle());
}

// ---- retire

struct RetireCase {
    const char* name;
    bool speedUp;
    int frames;  // of battle before the pause
    const char* message;
};

class Retire : public Pause, public ::testing::WithParamInterface<RetireCase> {};

// The confirmation tells whether the items will be spent: after more than 10 seconds of scaled
// battle time they are. "Yes" closes both boxes (resuming first) and retires.
TEST_P(Retire, WordingFollowsTheScaledTimeAndYesRetires) {
    const RetireCase& c = GetParam();
    HeadlessBattleSetup setup = Party(7);
    setup.speedUp = c.speedUp;
    Start(setup);
    driver->Step(c.frames);
    ASSERT_TRUE(OpenPause());
    ASSERT_TRUE(Tap(Box()->retireButton));
    const std::vector<test_support::BoxView> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], test_support::BoxView(c.message, {"はい", "キャンセル"})) << "at " << ScaledTime() << " s";
    EXPECT_EQ(Prefs::Get(PrefsKeys::DispatchButtonUIStyle), 0);
    std::vector<std::string> order;
    hud->OnResume.Add([&] { order.push_back("resume"); });
    hud->OnRetireBattle.Add([&] { order.push_back("retire"); });
    ASSERT_TRUE(driver->PressButton("はい"));
    driver->Step();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(order, (std::vector<std::string>{"resume", "retire"}));
    EXPECT_EQ(retires, 1);
}

INSTANTIATE_TEST_SUITE_P(
    HudBattle, Retire,
    ::testing::Values(RetireCase{"EightSecondsAtNormalSpeed", false, 240, BattleUI::RetireWithinTimeLimitMessage},
                      RetireCase{"EightSecondsAtDoubleSpeed", true, 240, BattleUI::RetireAfterTimeLimitMessage},
                      RetireCase{"TwelveSecondsAtNormalSpeed", false, 360, BattleUI::RetireAfterTimeLimitMessage}),
    [](const auto& info) { return std::string(info.param.name); });

// "No" and the back key close only the confirmation: the pause box stays, the battle stays paused and
// the sliders, frozen under the confirmation, take touches again.
TEST_F(Pause, NoKeepsThePauseBoxAndFreesTheSliders) {
    Start();
    ASSERT_TRUE(OpenPause());
    driver->Step();
    EXPECT_TRUE(Box()->bgmVolumeSlider->IsInteractable());
    for (bool backKey : {false, true}) {
        ASSERT_TRUE(Tap(Box()->retireButton));
        ASSERT_EQ(Boxes().size(), 2u);
        driver->Step();
        EXPECT_FALSE(Box()->bgmVolumeSlider->IsInteractable());
        EXPECT_FALSE(Box()->seVolumeSlider->IsInteractable());
        if (backKey) driver->PressBackKey();
        else ASSERT_TRUE(driver->PressButton("キャンセル"));
        driver->Step();
        ASSERT_EQ(Boxes().size(), 1u) << (backKey ? "back key" : "No");
        EXPECT_TRUE(paused);
        EXPECT_EQ(resumes, 0);
        EXPECT_TRUE(Box()->bgmVolumeSlider->IsInteractable());
        EXPECT_TRUE(Box()->seVolumeSlider->IsInteractable());
    }
    EXPECT_EQ(retires, 0);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The help button asks the web-view overlay for the help page; while the overlay shows a dialog of its
// own the sliders take no touches. (The overlay is reached through the HUD's services, filled here as
// the executable's wiring fills them.)
class PauseWithWebView : public HudBattle {
protected:
    int helpPages = 0;
    bool dialogShown = false;

    void SetUp() override {
        BattleHudServices::Installed().ShowHelpPage = [this] {
            ++helpPages;
            dialogShown = true;
        };
        BattleHudServices::Installed().IsWebViewDialogShown = [this] { return dialogShown; };
    }
    void TearDown() override {
        BattleHudServices::Installed() = {};
        HudBattle::TearDown();
    }
};

TEST_F(PauseWithWebView, HelpOpensTheHelpPageAndItsDialogFreezesTheSliders) {
    Start();
    ASSERT_TRUE(Tap(hud->pauseButton));
    MessageBoxBattlePause* box = hud->PauseBox();
    ASSERT_NE(box, nullptr);
    driver->Step();
    EXPECT_TRUE(box->bgmVolumeSlider->IsInteractable());
    ASSERT_TRUE(Tap(box->showHelpButton));
    EXPECT_EQ(helpPages, 1);
    driver->Step();
    EXPECT_FALSE(box->bgmVolumeSlider->IsInteractable());
    EXPECT_FALSE(box->seVolumeSlider->IsInteractable());
    dialogShown = false;
    driver->Step();
    EXPECT_TRUE(box->bgmVolumeSlider->IsInteractable());
    EXPECT_EQ(MessageBoxManager::Instance()->ActiveMessageBoxCount(), 1) << "help leaves the pause box open";
}

}  // namespace
}  // namespace game::testing
