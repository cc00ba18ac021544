// The video-advertisement refill: when it is offered (the stamina's rounded percentage, the day's count
// and the pause after a refill, across midnight), how much it gives, and the refill itself through the
// stamina box's advertisement row and the offer-wall service's placement, with the home music paused
// around it.
#include <algorithm>

#include "engine/Audio.h"
#include "engine/Resources.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "screens/header/AdvertisementStaminaRecoverController.h"
#include "screens/header/HeaderTestSupport.h"

namespace header_tests {
namespace {

using game::AdvertisementStaminaRecoverController;
using engine::DateTime;

// Days begin at midnight of this offset, which decides when the daily count starts over and where
// a pause is cut off.
const engine::TimeSpan kZone(9, 0, 0);
DateTime At(int day, int hour, int minute = 0, int second = 0) { return DateTime(2026, 12, day, hour, minute, second, 0, kZone); }

// The refill is offered up to a rounded 20 %. 41 of 200 is 20.5 %, which goes to the even 20 and
// is offered, where rounding halves up would give 21 and refuse it. 43 of 200 is 21.5 %, which
// goes to 22.
TEST(AdvertisementRefillRules, TheRoundedPercentageDecidesWithHalvesToEvenAndNoMaximumOffersNothing) {
    struct Case {
        int stamina, maximum;
        bool offered;
    };
    // The last three cases have a maximum of zero or below, where no percentage exists; the answer
    // must be false, even for a stamina of 0.
    for (const Case& c : {Case{20, 100, true}, Case{21, 100, false}, Case{41, 200, true}, Case{43, 200, false},
                          Case{0, 100, true}, Case{205, 1000, true}, Case{215, 1000, false}, Case{150, 100, false},
                          Case{0, 0, false}, Case{5, 0, false}, Case{0, -3, false}}) {
        EXPECT_EQ(AdvertisementStaminaRecoverController::IsStaminaTargetRatio(c.stamina, c.maximum), c.offered)
            << c.stamina << " of " << c.maximum;
    }
}

// A fifth of a whole number never ends in a half, so the way halves are rounded cannot matter
// here: 112 gives 22.4 and 22, 113 gives 22.6 and 23.
TEST(AdvertisementRefillRules, TheRefillIsAFifthOfTheMaximumRounded) {
    for (auto [maximum, refill] : {std::pair{100, 20}, {112, 22}, {113, 23}, {1, 0}, {3, 1}, {8, 2}, {0, 0}})
        EXPECT_EQ(AdvertisementStaminaRecoverController::GetAdvertisementStaminaRecoverValue(maximum), refill) << maximum;
    // ASSERT ends the test at the first mismatch instead of reporting up to 20001 of them.
    for (int maximum = 0; maximum <= 20000; ++maximum)
        ASSERT_EQ(AdvertisementStaminaRecoverController::GetAdvertisementStaminaRecoverValue(maximum),
                  static_cast<int>(std::lround(maximum / 5.0)))
            << maximum;
}

// A player with an account, the offer-wall service connected and its placements ready, and the game
// clock at a chosen moment.
class AdvertisementRefill : public HeaderTest {
protected:
    // The order matters: the placements are prepared once the service is connected, and the clock
    // is set last, so that the frames spent waiting do not move it past the chosen moment. A
    // failed ASSERT leaves just this helper, so callers check HasFatalFailure afterwards.
    void StartReady(const DateTime& now) {
        StartWithAccount();
        if (HasFatalFailure()) return;
        // Keeps an advertisement on screen until the test calls Dismiss, which lets a test look at
        // the state while it is showing.
        run->engine.Get<engine::OfferWallService>().autoDismiss = false;
        game::OfferWallConnector::Initialize();
        ASSERT_TRUE(RunUntil([] { return game::OfferWallConnector::IsConnected(); }));
        game::OfferWallConnector::PreparePlacements();
        ASSERT_TRUE(RunUntil([] { return game::OfferWallConnector::CanPlacementShow("RecoverStamina"); }));
        game::RealTime::SetReferenceDate(now);
    }
    // The two values belong together: the count holds for the day of the last refill and starts
    // over on a later one.
    static void SetRefills(int count, const DateTime& last) {
        SetStatus([&](game::UserPlayingStatus& s) {
            s.ad_stamina_charged_count = count;
            s.ad_stamina_charged_at = last;
        });
    }
    // An absent setting is a case of its own, so an empty value deletes the key instead of storing
    // some date.
    static void SetNextTime(const std::optional<DateTime>& next) {
        if (next)
            game::Prefs::SetDateTime(game::PrefsKeys::AdvertisementRecoverNextTime.Name, *next);
        else
            game::Prefs::DeleteKey(game::PrefsKeys::AdvertisementRecoverNextTime.Name);
    }
    // Read back in kZone, so that it compares with the moments made by At. Empty when the setting
    // is absent.
    static std::optional<DateTime> NextTime() {
        return game::Prefs::GetDateTime(game::PrefsKeys::AdvertisementRecoverNextTime.Name, kZone);
    }
    // The service owns the placement, so the pointer must not be kept beyond the current run. Null
    // when there is no placement of that name.
    engine::OfferWallPlacement* Placement() {
        for (const auto& placement : run->engine.Get<engine::OfferWallService>().placements())
            if (placement->name() == "RecoverStamina") return placement.get();
        return nullptr;
    }
    // Returns once the box is up; the caller has to check HasFatalFailure before using
    // UseItemsBox.
    void OpenStaminaBox() {
        Tap(Header()->AddStaminaButton());
        ASSERT_TRUE(RunUntil([] { return UseItemsBox() != nullptr; }));
    }
};

// The icon and the row have separate expectations because they can differ: with a refill today and
// its next time lost, the icon shows but the box has no row.
struct OfferCase {
    const char* name;
    int stamina, maximum;
    int count;
    DateTime lastRefill;                // the zero date: none yet
    std::optional<DateTime> nextTime;  // none: the setting is absent
    bool iconShown;                     // as the header appears
    bool rowOffered;                    // as the stamina box opens
    // Opening the box sets a count left from an earlier day back to 0.
    int countAfterOpening;
};

TEST_F(AdvertisementRefill, TheIconAndTheBoxOfferTheRefillByStaminaDailyCountAndPause) {
    const DateTime now = At(28, 12);
    // A pause ending at 12:00, exactly now, is over. Three refills today block the offer although
    // their pause ended at 10:00, while three from yesterday do not. With the next time lost, the
    // day of the last refill settles whether the box has a row.
    const OfferCase cases[] = {
        {"first use ever at 20 %", 20, 100, 0, DateTime(), std::nullopt, true, true, 0},
        {"21 %", 21, 100, 0, DateTime(), std::nullopt, false, false, 0},
        {"20.5 % rounds to 20", 41, 200, 0, DateTime(), std::nullopt, true, true, 0},
        {"21.5 % rounds to 22", 43, 200, 0, DateTime(), std::nullopt, false, false, 0},
        {"two today, the pause over", 10, 100, 2, At(28, 8), At(28, 12), true, true, 2},
        {"two today, in the pause", 10, 100, 2, At(28, 10), At(28, 14), false, false, 2},
        {"three today", 10, 100, 3, At(28, 6), At(28, 10), false, false, 3},
        {"three yesterday, the pause ended at midnight", 10, 100, 3, At(27, 21), At(28, 0), true, true, 0},
        {"yesterday's refill in a pause to midnight", 10, 100, 1, At(27, 20), At(28, 0), true, true, 0},
        {"a refill today, its next time lost", 10, 100, 1, At(28, 10), std::nullopt, true, false, 1},
        {"a refill of the day before, its next time lost", 10, 100, 1, At(27, 10), std::nullopt, true, true, 0},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartReady(now);
        ASSERT_FALSE(HasFatalFailure());
        // Stamina, count and next time are in place before the screen change, because the icon is
        // decided as the header appears.
        SetStamina(c.stamina, c.maximum);
        SetRefills(c.count, c.lastRefill);
        SetNextTime(c.nextTime);
        GoTo("Home");
        ASSERT_FALSE(HasFatalFailure());
        // Checked before the box opens, since opening it can reset the count.
        EXPECT_EQ(Header()->AdvertisementIcon()->activeSelf(), c.iconShown);
        OpenStaminaBox();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(UseItemsBox()->AdvertisementRows().size(), c.rowOffered ? 1u : 0u);
        if (c.rowOffered) {
            // Whole-number division matches the rounded refill here because the maxima are 100 and
            // 200; 113 would give 22 instead of 23.
            EXPECT_EQ(UseItemsBox()->AdvertisementRows()[0]->Message()->text,
                      "動画を見てスタミナを" + std::to_string(c.maximum / 5) + "回復");
        }
        EXPECT_EQ(game::UserPlayingStatus::Shared()->ad_stamina_charged_count, c.countAfterOpening);
        // The next case starts with a new run and a new folder, so no saved player data or
        // settings carry over.
        EndRun();
        NewFolder();
    }
}

TEST_F(AdvertisementRefill, NoMaximumAndNoReadyAdvertisementOfferNothing) {
    StartReady(At(28, 12));
    ASSERT_FALSE(HasFatalFailure());
    // 0 of 0 with the advertisement ready: the missing maximum alone must stop the offer.
    SetStamina(0, 0);
    GoTo("Home");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Header()->AdvertisementIcon()->activeSelf());
    EndRun();
    NewFolder();

    // The service never connects: no icon, no row.
    StartWithAccount();
    ASSERT_FALSE(HasFatalFailure());
    // 10 % would be offered if an advertisement were ready, so the service is the one thing
    // missing.
    SetStamina(10, 100);
    GoTo("Home");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Header()->AdvertisementIcon()->activeSelf());
    OpenStaminaBox();
    EXPECT_TRUE(UseItemsBox()->AdvertisementRows().empty());
}

struct RefillCase {
    DateTime at;
    DateTime next;
    // By default 10 of 112 is about 9 % and gets 22, which leaves 32 of 112, about 29 %: too much
    // stamina for another offer even without the pause.
    int stamina = 10, maximum = 112;
};

TEST_F(AdvertisementRefill, TheWatchedAdvertisementRefillsCountsAndPausesUntilFourHoursOrMidnight) {
    // The pause is four hours, cut off at midnight: 19:59:59 still gets the full time to 23:59:59,
    // 20:00 lands exactly on midnight, and 21:00 would reach 01:00 but ends at midnight. In the
    // last case 0 of 1000 gets 200, which is 20 % again.
    const RefillCase cases[] = {
        {At(28, 10), At(28, 14)},
        {At(28, 19, 59, 59), At(28, 23, 59, 59)},
        {At(28, 20), At(29, 0)},
        {At(28, 21), At(29, 0)},
        // Still at 20 % after the refill: the pause alone hides the icon.
        {At(28, 9), At(28, 13), 0, 1000},
    };
    for (const RefillCase& c : cases) {
        SCOPED_TRACE(c.at.ToString());
        StartReady(c.at);
        ASSERT_FALSE(HasFatalFailure());
        SetStamina(c.stamina, c.maximum);
        GoTo("Home");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(Header()->AdvertisementIcon()->activeSelf());
        OpenStaminaBox();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(UseItemsBox()->AdvertisementRows().size(), 1u);
        Tap(UseItemsBox()->AdvertisementRows()[0]->Button());
        ASSERT_NE(Placement(), nullptr);
        ASSERT_TRUE(Placement()->isShowing());
        // Nothing is given until the advertisement is dismissed.
        EXPECT_EQ(game::UserPlayingStatus::Shared()->updated_stamina, c.stamina);
        Placement()->Dismiss();
        // The stamina box has closed and the message about the refill is the single box left.
        ASSERT_TRUE(RunUntil([] { return OpenBoxes().size() == 1 && !UseItemsBox(); }));
        // Equal to the rounded refill for the maxima used here, 112 and 1000; a maximum such as
        // 113 would need rounding.
        const int refill = c.maximum / 5;
        EXPECT_EQ(OpenBoxes()[0].message, "スタミナが" + std::to_string(refill) + "回復しました。");
        auto status = game::UserPlayingStatus::Shared();
        EXPECT_EQ(status->updated_stamina, c.stamina + refill);
        EXPECT_EQ(status->ad_stamina_charged_count, 1);
        // Frames go by between setting the clock and the refill, so the recorded moment may lie a
        // few seconds off.
        EXPECT_LE(std::abs((status->ad_stamina_charged_at - c.at).TotalSeconds()), 5.0);
        // Must hold before NextTime is dereferenced below.
        ASSERT_TRUE(NextTime().has_value());
        // The next time follows the recorded refill moment (frames have run since c.at).
        const DateTime expectedNext =
            c.next.Date() == c.at.Date() ? status->ad_stamina_charged_at.ToOffset(kZone).AddHours(4) : c.next;
        EXPECT_EQ(*NextTime(), expectedNext);
        // The header's icon went off with the refill.
        EXPECT_FALSE(Header()->AdvertisementIcon()->activeSelf());
        CloseForefront();
        // The screen change further down waits for the header to be idle again after the message
        // closes.
        ASSERT_TRUE(RunUntil([&] { return Header()->CurretnState() == States::Idle; }));
        // With the advertisement ready again, the next screen change still finds the refill paused.
        ASSERT_TRUE(RunUntil([] { return game::OfferWallConnector::CanPlacementShow("RecoverStamina"); }));
        // Going to another screen makes the header decide about the icon again.
        GoTo("Gacha");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_FALSE(Header()->AdvertisementIcon()->activeSelf());
        EndRun();
        NewFolder();
    }
}

TEST_F(AdvertisementRefill, TheHomeMusicStopsForTheAdvertisementAndStartsAgainFromItsBeginning) {
    StartReady(At(28, 12));
    ASSERT_FALSE(HasFatalFailure());
    auto* request = run->engine.Get<engine::Resources>().Load<game::AudioRequest>(
        "resources:///AudioRequests/BGM_003/BGM_003");
    ASSERT_NE(request, nullptr);
    // The request has to be known to the player before it can be played by name.
    run->audio->AddRequest(*request);
    SetStamina(10, 100);
    GoTo("Home");
    ASSERT_FALSE(HasFatalFailure());
    // The home's music, well into its body.
    run->audio->Play(game::AudioRequestNames::BGM(3));
    auto& sound = run->engine.Get<engine::AudioSystem>();
    // Moves playback 20 seconds on, past the lead-in, so that resuming and starting over can be
    // told apart.
    sound.SetDspTime(sound.dspTime() + 20);
    Step();
    ASSERT_TRUE(run->audio->IsPlaying("BGM_003"));
    OpenStaminaBox();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(UseItemsBox()->AdvertisementRows().size(), 1u);

    Tap(UseItemsBox()->AdvertisementRows()[0]->Button());
    ASSERT_TRUE(Placement()->isShowing());
    EXPECT_FALSE(run->audio->IsPlaying("BGM_003"));
    // A few more frames show that the music stays off for as long as the advertisement is up.
    Step(5);
    EXPECT_FALSE(run->audio->IsPlaying("BGM_003"));

    // Drops the lead-in of the first start from the record; otherwise the search at the end would
    // find it without a restart.
    sound.ClearPlayed();
    Placement()->Dismiss();
    ASSERT_TRUE(RunUntil([] { return OpenBoxes().size() == 1 && !UseItemsBox(); }));
    EXPECT_TRUE(run->audio->IsPlaying("BGM_003"));
    // Started anew: the lead-in plays again.
    std::vector<std::string> clips;
    for (const engine::AudioSystem::Play& play : sound.Played()) clips.push_back(play.clip);
    EXPECT_NE(std::find(clips.begin(), clips.end(), "003_home_intro"), clips.end()) << ::testing::PrintToString(clips);
}

TEST_F(AdvertisementRefill, ARowTappedAfterTheAdvertisementBecameUnavailableDoesNothing) {
    StartReady(At(28, 12));
    ASSERT_FALSE(HasFatalFailure());
    SetStamina(10, 100);
    GoTo("Home");
    ASSERT_FALSE(HasFatalFailure());
    OpenStaminaBox();
    ASSERT_EQ(UseItemsBox()->AdvertisementRows().size(), 1u);
    // Another showing used the content up.
    Placement()->ShowContent();
    // This showing was not begun from the row, so its dismissal must not refill either; the
    // stamina check below covers both.
    Placement()->Dismiss();
    // Makes sure the tap meets an unavailable advertisement; the row is still there because the
    // box was opened before that.
    ASSERT_FALSE(game::OfferWallConnector::CanPlacementShow("RecoverStamina"));
    Tap(UseItemsBox()->AdvertisementRows()[0]->Button());
    Step(3);
    EXPECT_EQ(game::UserPlayingStatus::Shared()->updated_stamina, 10);
    EXPECT_EQ(game::UserPlayingStatus::Shared()->ad_stamina_charged_count, 0);
    // The box stays open, unlike after a real refill, where the message takes its place.
    EXPECT_NE(UseItemsBox(), nullptr);
}

}  // namespace
}  // namespace header_tests
