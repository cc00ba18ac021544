// The home menu, the options and the gem count, opened and answered with taps over real frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HomeTestSupport.h"
#include "data/Prefs.h"
#include "data/UserTables.h"
#include "engine/Audio.h"
#include "engine/Device.h"
#include "engine/TextFormat.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequest.h"
#include "screens/home/MessageBoxGemCount.h"
#include "screens/home/MessageBoxOption.h"
#include "screens/home/MessageBoxRegisterForNotification.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/PathHelper.h"
#include "web/WebViewScene.h"
#include "web/WebViewSceneController.h"
#include "web/WebViewSceneMessageBox.h"

namespace {

using game::MessageBoxGemCount;
using game::MessageBoxHomeMenu;
using game::MessageBoxManager;
using game::MessageBoxOption;
using game::Prefs;
namespace keys = game::PrefsKeys;

// Fixture shared by the tests here. The helpers act through `run` and the message box manager, so
// a test calls Start or StartWithWebView first. Tap and OpenMenu step one frame themselves, which
// lets the result be checked right after they return.
class HomeBoxes : public hometest::HomeRun {
protected:
    // The scene is registered before Start, which is then given "WebView" by name along with the
    // other overlays.
    [[nodiscard]] testing::AssertionResult StartWithWebView() {
        game::WebViewScene::Register();
        return Start({"MessageBox", "Analytics", "WebView"});
    }

    // Asked for anew on each call, not kept. Boxes and Forefront cope with a null manager;
    // OpenMenu does not and needs a running application.
    MessageBoxManager* Manager() { return MessageBoxManager::Instance(); }
    // The class names of the open boxes, oldest first.
    std::vector<std::string> Boxes() {
        std::vector<std::string> names;
        // Without a manager the loop ends at once and the list is empty. That looks the same as no
        // open box, so a test should assert its start first.
        for (int i = 0; Manager() && i < Manager()->ActiveMessageBoxCount(); ++i)
            names.push_back(Manager()->GetMessageBoxAtIndex(i)->GetTypeName());
        return names;
    }
    // The newest box has the highest index. The result is null when nothing is open and also when
    // the front box is of another type, so a null check in a test proves the type as well.
    template <class T>
    T* Forefront() {
        int count = Manager() ? Manager()->ActiveMessageBoxCount() : 0;
        return count ? dynamic_cast<T*>(Manager()->GetMessageBoxAtIndex(count - 1)) : nullptr;
    }
    // The menu as the home screen's menu button opens it.
    MessageBoxHomeMenu* OpenMenu() {
        // A failed Create is recorded as a test failure and null is returned, but the test goes
        // on, because EXPECT does not stop it.
        auto* menu = Manager()->Create<MessageBoxHomeMenu>();
        EXPECT_NE(menu, nullptr);
        if (menu) Manager()->Show(menu);
        run->Step();
        return menu;
    }
    // The target must not be null, since the failure message reads its name. The overload for
    // references checks that before it calls this one.
    [[nodiscard]] testing::AssertionResult Tap(const engine::GameObject* target) {
        if (!run->driver.Press(target)) return testing::AssertionFailure() << "the tap did not reach " << target->name;
        run->Step();
        return testing::AssertionSuccess();
    }
    // Takes the box's component members directly. An unset reference becomes a failed assertion
    // with a message instead of a null access.
    template <class T>
    [[nodiscard]] testing::AssertionResult Tap(const engine::Ref<T>& target) {
        if (!target) return testing::AssertionFailure() << "no such object";
        return Tap(target->gameObject());
    }
    // A drag along a slider, from `from` to `to` of its width.
    void DragSlider(engine::Slider* slider, float from, float to, int frames) {
        // The fractions are turned into points on the slider's world rectangle at half its height.
        // With 0.25 the drag ends a quarter of the width from the left edge. Callers compare the
        // resulting volume with a tolerance, not exactly.
        engine::Rect r = slider->gameObject()->rectTransform()->WorldRect();
        auto at = [&](float f) { return engine::Vector2(r.x + r.width * f, r.y + r.height * 0.5f); };
        run->driver.Drag(at(from), at(to), frames);
    }
    float TagVolume(const char* tag) { return run->audio->GetTagVolume(tag); }
    // How often the sample effect (SE_001) has played.
    int Samples() {
        // The count runs over the whole list of played sounds, so tests take it before an action
        // and compare the difference. The rfind from position 0 is a prefix test on the clip name.
        int count = 0;
        for (const auto& play : Engine().Get<engine::AudioSystem>().Played())
            if (play.clip.rfind("001_", 0) == 0) ++count;
        return count;
    }
    // Call it after Start, as it uses the running audio player. ASSERT in a helper leaves just the
    // helper, so the calling test continues even if the sample was not found.
    void LoadSampleEffect() {
        auto* sample = Engine().Get<engine::Resources>().Load<game::AudioRequest>("resources:///AudioRequests/SE_001/SE_001");
        ASSERT_NE(sample, nullptr);
        run->audio->AddRequest(*sample);
    }
    const std::vector<std::string>& OpenedUrls() { return Engine().Get<engine::Device>().openedUrls; }
};

// ---- the ten buttons

struct MenuCase {
    // The button's text: it is what the test presses, and it also decides whether the terms hook
    // is expected to run.
    const char* label;
    // What stays open afterwards, oldest first.
    std::vector<std::string> boxes;
    // The full screens afterwards.
    std::vector<std::string> screens;
    // The outside address opened, if any.
    std::string opened;
};

class MenuButtons : public HomeBoxes, public testing::WithParamInterface<MenuCase> {};

TEST_P(MenuButtons, EachButtonLeadsWhereItSays) {
    const MenuCase& c = GetParam();
    int termsShown = 0;
    // Stands in for the real terms display. It counts its calls and opens a notice whose button
    // dismisses that same box. The test never presses that button, so the notice is still listed
    // above the menu in the expected boxes.
    game::HomeMenuServices::Installed().ShowTermsOfUse = [&] {
        ++termsShown;
        auto* terms = MessageBoxManager::CreateNotice<game::MessageBoxOneButton>("規約文");
        terms->SetButton({"OK", [terms] { MessageBoxManager::Instance()->Dismiss(terms); }});
        MessageBoxManager::Instance()->Show(terms);
    };
    ASSERT_TRUE(StartWithWebView());
    OpenMenu();
    ASSERT_TRUE(run->Press(c.label));
    // A button may start a screen change that takes many frames, so the test waits for the
    // application to settle, with 300 as the limit, before it looks at boxes and screens.
    ASSERT_TRUE(run->RunUntil([this] { return run->Settled(); }, {300}));
    run->Step(2);
    EXPECT_EQ(Boxes(), c.boxes);
    EXPECT_EQ(run->Screens(), c.screens);
    // An empty address means that nothing may have been opened; otherwise exactly one address must
    // have been, so a double opening fails too.
    if (c.opened.empty()) {
        EXPECT_TRUE(OpenedUrls().empty());
    } else {
        EXPECT_EQ(OpenedUrls(), std::vector<std::string>{c.opened});
    }
    // Checked for the other buttons as well, which must leave the hook uncalled.
    EXPECT_EQ(termsShown, std::string(c.label) == "利用規約" ? 1 : 0);
}

const std::vector<std::string> kMenu = {"MessageBoxHomeMenu"};

// Nine of the ten buttons; help has tests of its own below. Theater and credits are put on top of
// the home, while the title replaces it, and all three close the menu. The cases are named by
// index because test names cannot hold the Japanese labels, so inserting a case renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(
    HomeMenu, MenuButtons,
    testing::Values(
        MenuCase{"オプション", {"MessageBoxHomeMenu", "MessageBoxOption"}, {"Home"}, ""},
        MenuCase{"シアター", {}, {"Home", "Theater"}, ""},
        MenuCase{"ジェム所持数", {"MessageBoxHomeMenu", "MessageBoxGemCount"}, {"Home"}, ""},
        MenuCase{"LINE", kMenu, {"Home"},
                 "https://line.example.test/R/msg/text/?"
                 "%E5%A6%96%E6%80%AA%E3%82%92%E9%9B%86%E3%82%81%E3%81%A6%E3%81%84%E3%81%A3%E3%81%97%E3%82%87%E3%81%AB"
                 "%E6%88%A6%E3%81%8A%E3%81%86%EF%BC%81"
                 "https%3A%2F%2Fweb.example.test%2Fstore%2Findex.html"},
        MenuCase{"Facebook", kMenu, {"Home"}, "https://facebook.example.test/lane-battle-client"},
        MenuCase{"Twitter", kMenu, {"Home"}, "https://twitter.example.test/lane_battle_client"},
        MenuCase{"クレジット", {}, {"Home", "Credit"}, ""},
        MenuCase{"利用規約", {"MessageBoxHomeMenu", "MessageBoxOneButton"}, {"Home"}, ""},
        MenuCase{"タイトルへ", {}, {"Title"}, ""}),
    [](const testing::TestParamInfo<MenuCase>& info) { return "Button" + std::to_string(info.index); });

// Help opens the local help page in the web-view dialog; without the web-view scene nothing happens.
TEST_F(HomeBoxes, HelpShowsTheLocalHelpPageInTheWebView) {
    ASSERT_TRUE(StartWithWebView());
    OpenMenu();
    ASSERT_TRUE(run->Press("ヘルプ"));
    run->Step(2);
    auto* webView = run->stacker->FindSceneController<game::WebViewSceneController>();
    ASSERT_NE(webView, nullptr);
    ASSERT_TRUE(webView->IsMessageBoxShow());
    const auto& request = webView->CurrentMessageBox()->webViewData;
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->Url, game::PathHelper::GetStreamingAssetPath("Help/faq/howtoplay.html"));
    // The web dialog does not appear in the manager's list, so the menu is the one box found
    // there.
    EXPECT_EQ(Boxes(), kMenu);
}

TEST_F(HomeBoxes, HelpWithoutTheWebViewDoesNothing) {
    ASSERT_TRUE(Start());
    OpenMenu();
    ASSERT_TRUE(run->Press("ヘルプ"));
    run->Step(2);
    EXPECT_EQ(Boxes(), kMenu);
}

// ---- the gem count

TEST_F(HomeBoxes, TheGemCountShowsTheTotalAndTheAndroidPaidAndFreeGems) {
    ASSERT_TRUE(Start());
    game::UserPlayingStatus status;
    status.android_pay_gem = 120;
    // Must not enter any label: the total is 120 + 35 = 155, and with this amount it would be
    // 1154.
    status.ios_pay_gem = 999;
    status.free_gem = 35;
    Insert(status);
    // Has the shared status selected again after the insert, before the box is opened to read it.
    game::UserPlayingStatus::ReselectShared();
    OpenMenu();
    ASSERT_TRUE(run->Press("ジェム所持数"));
    auto* box = Forefront<MessageBoxGemCount>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentGemCountLbl->text, "155");
    EXPECT_EQ(box->payGemCountLbl->text, "120");
    EXPECT_EQ(box->freeGemCountLbl->text, "35");
    ASSERT_TRUE(Tap(box->frameCancelButton));
    run->Step();
    EXPECT_EQ(Boxes(), kMenu) << "closing the gem count leaves the menu";
}

TEST_F(HomeBoxes, WithoutAPlayerStatusTheGemCountKeepsItsLabels) {
    ASSERT_TRUE(Start());
    OpenMenu();
    ASSERT_TRUE(run->Press("ジェム所持数"));
    auto* box = Forefront<MessageBoxGemCount>();
    ASSERT_NE(box, nullptr);
    for (const engine::Text* label : {box->currentGemCountLbl.Get(), box->payGemCountLbl.Get(), box->freeGemCountLbl.Get()})
        EXPECT_EQ(label->text, "-");
}

// ---- the options

// The sliders show and set the volumes at once; closing stores them; the menu stays under the box.
TEST_F(HomeBoxes, TheOptionsSetTheVolumesAtOnceAndStoreThemOnClosing) {
    ASSERT_TRUE(Start());
    // Set before the box opens and different from full volume, so the slider check below shows
    // that the value comes from the audio player.
    run->audio->SetTagVolume("BGM", 0.8f);
    OpenMenu();
    ASSERT_TRUE(run->Press("オプション"));
    auto* box = Forefront<MessageBoxOption>();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->bgmSlider->value(), 0.8f);
    EXPECT_FLOAT_EQ(box->seSlider->value(), 1.0f);
    EXPECT_TRUE(box->staminaNotificationToggle->isOn());

    DragSlider(box->bgmSlider.Get(), 0.9f, 0.25f, 8);
    EXPECT_NEAR(TagVolume("BGM"), 0.25f, 0.02f);
    DragSlider(box->seSlider.Get(), 0.9f, 0.5f, 8);
    EXPECT_NEAR(TagVolume("SE"), 0.5f, 0.02f);
    // HasKey is asked because it tells a key that was never written from one holding some value.
    EXPECT_FALSE(Prefs::HasKey(keys::BgmVolume.Name)) << "stored only on closing";
    EXPECT_FALSE(Prefs::HasKey(keys::SeVolume.Name));

    ASSERT_TRUE(Tap(box->frameCancelButton));
    run->Step();
    EXPECT_EQ(Boxes(), kMenu);
    EXPECT_NEAR(Prefs::Get(keys::BgmVolume), 0.25f, 0.02f);
    EXPECT_NEAR(Prefs::Get(keys::SeVolume), 0.5f, 0.02f);
    // Compared exactly: the stored number is the one the player is using, whereas the two checks
    // above allow for where the drag landed.
    EXPECT_EQ(Prefs::Get(keys::BgmVolume), TagVolume("BGM"));
}

// A drag of the effect slider plays at most one sample a second.
TEST_F(HomeBoxes, DraggingTheEffectSliderPlaysAtMostOneSampleASecond) {
    ASSERT_TRUE(Start());
    LoadSampleEffect();
    // At 30 frames a second, 31 frames are just over one second. The same pause before the second
    // drag takes it out of the first sample's second.
    run->Step(31);
    OpenMenu();
    ASSERT_TRUE(run->Press("オプション"));
    auto* box = Forefront<MessageBoxOption>();
    ASSERT_NE(box, nullptr);
    const int before = Samples();
    // Twenty frames last about two thirds of a second, so the many changes of this drag share one
    // sample.
    DragSlider(box->seSlider.Get(), 0.9f, 0.1f, 20);
    EXPECT_EQ(Samples(), before + 1);
    run->Step(31);
    DragSlider(box->seSlider.Get(), 0.1f, 0.6f, 10);
    EXPECT_EQ(Samples(), before + 2);
}

struct FirstChangeCase {
    float storedVolume;
    int samples;  // of one tap on the slider right after opening
};

class FirstEffectChange : public HomeBoxes, public testing::WithParamInterface<FirstChangeCase> {};

// Showing the box writes the effect volume into the slider; the change that causes is silent. When the
// slider shows that volume already no change is raised, so the player's first change is the silent one.
TEST_P(FirstEffectChange, TheFirstChangeAfterOpeningIsSilentOnlyWhenShowingRaisedNone) {
    ASSERT_TRUE(Start());
    LoadSampleEffect();
    // Has to precede the opening, because showing the box copies this volume into the slider.
    run->audio->SetTagVolume("SE", GetParam().storedVolume);
    run->Step(31);
    OpenMenu();
    ASSERT_TRUE(run->Press("オプション"));
    auto* box = Forefront<MessageBoxOption>();
    ASSERT_NE(box, nullptr);
    // Taken with the box already open, so the difference belongs to the tap alone.
    const int before = Samples();
    ASSERT_TRUE(Tap(box->seSlider));
    EXPECT_NEAR(TagVolume("SE"), 0.5f, 0.05f);
    EXPECT_EQ(Samples(), before + GetParam().samples);
}

// With 1.0, showing moves the slider from 0 to 1 and that change uses up the silence, so the tap
// to the middle plays one sample. With 0.0 the slider does not move on showing, and the tap's own
// change is the silent one.
INSTANTIATE_TEST_SUITE_P(HomeOptions, FirstEffectChange,
                         testing::Values(FirstChangeCase{1.0f, 1}, FirstChangeCase{0.0f, 0}));

// The toggle switches the stored option and with it the pending stamina-full notification.
TEST_F(HomeBoxes, TheNotificationToggleReleasesAndReschedulesTheStaminaNotice) {
    ASSERT_TRUE(Start());
    // The clocks are anchored before the status takes its time from RealTime::Now, so the stamina
    // is counted from a known moment.
    hometest::AnchorClocks(Engine(), *engine::DateTime::ParseIso("2026-05-01T12:00:00+09:00"));
    game::UserDataServices::Installed().IsSyncServerTime = [] { return true; };
    game::UserPlayingStatus status;
    status.max_stamina = 100;
    status.updated_stamina = 70;
    status.stamina_updated_at = game::RealTime::Now();
    Insert(status);
    game::UserPlayingStatus::ReselectShared();
    game::LocalNotificationController::UpdateStaminaPush();
    // The baseline: 70 of 100 points leaves a notice pending. Without it, the empty list after the
    // toggle would prove nothing.
    ASSERT_EQ(game::LocalNotificationController::PendingList().size(), 1u);

    OpenMenu();
    ASSERT_TRUE(run->Press("オプション"));
    auto* box = Forefront<MessageBoxOption>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Tap(box->staminaNotificationToggle));
    EXPECT_FALSE(box->staminaNotificationToggle->isOn());
    EXPECT_FALSE(Prefs::Get(keys::IsStaminaFullPushSetting));
    EXPECT_TRUE(game::LocalNotificationController::PendingList().empty());
    EXPECT_FALSE(Prefs::HasKey(keys::AndroidNotificationStaminaFullTime.Name));
    // While it is off, stamina changes register nothing.
    game::UserPlayingStatus::Shared()->AddStamina(-10);
    EXPECT_TRUE(game::LocalNotificationController::PendingList().empty());

    // 1800 frames at 30 a second are one minute, enough to regain one point: 60 becomes 61, and 39
    // points are left at one a minute.
    run->Step(30 * 60);
    ASSERT_TRUE(Tap(box->staminaNotificationToggle));
    EXPECT_TRUE(Prefs::Get(keys::IsStaminaFullPushSetting));
    ASSERT_EQ(game::LocalNotificationController::PendingList().size(), 1u);
    // From the current stamina: 60 after the spending, one point regained a minute later, 39 to go.
    EXPECT_NEAR((game::LocalNotificationController::PendingList()[0].PushTime - game::RealTime::Now()).TotalMinutes(),
                39, 0.05);

    // Opened again, the box shows the stored option.
    ASSERT_TRUE(Tap(box->frameCancelButton));
    // Written directly, not through the toggle, so the notice from before stays pending. Had
    // showing the box run the toggle's handler, that notice would be gone and the count below
    // would be 0.
    Prefs::Set(keys::IsStaminaFullPushSetting, false);
    ASSERT_TRUE(run->Press("オプション"));
    auto* again = Forefront<MessageBoxOption>();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->staminaNotificationToggle->isOn());
    EXPECT_EQ(game::LocalNotificationController::PendingList().size(), 1u) << "showing the option changes nothing";
}

}  // namespace

namespace {

// The request to allow notifications closes by its button only.
TEST_F(HomeBoxes, TheNotificationRequestClosesByItsButton) {
    ASSERT_TRUE(Start());
    // Shown without the menu beneath it, so the list holds this box alone and is empty once it
    // closes.
    auto* box = Manager()->Create<game::MessageBoxRegisterForNotification>();
    ASSERT_NE(box, nullptr);
    Manager()->Show(box);
    run->Step();
    EXPECT_FALSE(box->Cancelable());
    // The back key has to leave the box open, in line with Cancelable being false; the button
    // press below then closes it.
    run->driver.PressBackKey();
    run->Step();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"MessageBoxRegisterForNotification"});
    ASSERT_TRUE(run->Press("OK"));
    run->Step();
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
