// The present chance screen with an account on the test server, driven by taps: the receipt goes
// over the wire and the server's operation brings the prize and the counters; the result panel over
// the blurred still; the views follow the state across the wait, the daily limit and midnight; the
// advertisement ends the wait; the result keeps the way out closed when the screen comes up again
// from the shop; the server time is taken first when it is not yet known, and a request for it that
// is dropped does not leave the screen waiting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PresentChanceTestSupport.h"
#include "data/ContentHelper.h"
#include "engine/Analytics.h"
#include "engine/GameObject.h"
#include "net/API.h"
#include "screens/header/HeaderScene.h"
#include "screens/home/HomeServices.h"
#include "support/TestServer.h"
#include "ui/TextPictograph.h"

namespace presentchancetest {
namespace {

using engine::DateTime;

class PresentChanceScreen : public PresentChanceRun {
public:
    // The player's holdings that the sample's presents of rank 1 give: experience, item 7, free gems.
    struct Holdings {
        int64_t exp = 0;
        int item7 = 0;
        int freeGem = 0;
    };
    static Holdings Held() {
        Holdings held;
        game::UserPlayingStatus status = Status();
        held.exp = status.exp;
        held.freeGem = status.free_gem;
        for (const auto& item : game::DatabaseAccess::SelectFrom<game::UserItem>().ToList())
            if (item.item_id == 7) held.item7 = item.quantity;
        return held;
    }

    // Taps the present, waits for the result panel and checks that it shows what the server gave.
    void Receive() {
        const Holdings before = Held();
        const size_t sent = Receipts().size();
        const size_t sounds = Plays("030_treasure_drop");
        ASSERT_TRUE(TapView(State::PresentChance));
        ASSERT_TRUE(run->RunUntil([this] { return ResultShown(); }, {3000}));
        ASSERT_EQ(Receipts().size(), sent + 1);
        EXPECT_EQ(testserver_tests::ojson::parse(Receipts().back())["daily_present_id"], 1);
        const Holdings after = Held();
        const game::PresentChanceResult* result = Screen()->result.Get();
        const std::string name = result->itemNameLbl->text;
        const std::string count = result->rewardCountLbl->text;
        const bool imageShown = result->rewardImg->gameObject()->activeSelf();
        if (after.exp != before.exp) {
            EXPECT_EQ(after.exp - before.exp, 300);
            EXPECT_EQ(count, "×300");
            EXPECT_EQ(name, game::ContentHelper::GetContentTypeData(game::ContentType::Experience, 0).ContentName.value_or(""));
            EXPECT_TRUE(imageShown && result->rewardImg->sprite == result->experienceSprite);
        } else if (after.freeGem != before.freeGem) {
            EXPECT_EQ(after.freeGem - before.freeGem, 5);
            EXPECT_EQ(count, "×5");
            EXPECT_EQ(name, game::ContentHelper::GetContentTypeData(game::ContentType::FreeGem, 0).ContentName.value_or(""));
            EXPECT_TRUE(imageShown && result->rewardImg->sprite == result->gemSprite);
        } else {
            EXPECT_EQ(after.item7 - before.item7, 1) << "the prize arrived with the server's operation";
            EXPECT_EQ(count, "×1");
            EXPECT_EQ(name, game::ContentHelper::GetContentTypeData(game::ContentType::Item, 7).ContentName.value_or(""));
        }
        EXPECT_FALSE(BackButtonVisible()) << "no way out while the result is shown";
        EXPECT_TRUE(Shown("PresentChance/BlurImage"));
        EXPECT_EQ(Plays("030_treasure_drop"), sounds + 1) << "the result's sound";
    }
    engine::OfferWallPlacement* Placement() {
        for (const auto& placement : Engine().Get<engine::OfferWallService>().placements())
            if (placement->name() == PresentChanceController::AdvertisementPlacement) return placement.get();
        return nullptr;
    }
    void CloseResult() {
        ASSERT_TRUE(run->Press("OK"));
        ASSERT_TRUE(run->RunUntil([this] { return !ResultShown(); }));
        run->Step(2);
        EXPECT_TRUE(BackButtonVisible());
        EXPECT_FALSE(Shown("PresentChance/BlurImage"));
    }
};

// The first receipt of the day: the screen's music plays and the list shows the three presents of the
// player's rank; the tap sends the receipt once, the server's operation brings the prize and the
// counters, the result panel shows it with its sound, the next time is stored 4 hours on as ISO-8601
// text, and after OK the waiting view counts down. While the result is shown
// the back key does nothing; afterwards the floating back button leads home.
TEST_F(PresentChanceScreen, ReceivingGoesOverTheWireAndStartsTheWait) {
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Showing(State::PresentChance));
    EXPECT_EQ(Screen()->PresentChanceId(), 1);
    EXPECT_EQ(ListedCounts(), (std::vector<std::string>{"×300", "×1", "×5"}));
    // Experience and gems by their pictographs; the item's sprite is in the asset bundles, which this
    // run does not have, so its image stays hidden.
    using game::TextPictograph;
    using game::TextPictographExtensions;
    EXPECT_EQ(ListedIcons(), (std::vector<std::string>{TextPictographExtensions::ToPictographTag(TextPictograph::Exp), "none",
                                                       TextPictographExtensions::ToPictographTag(TextPictograph::Gem)}));
    EXPECT_TRUE(BackButtonVisible());
    EXPECT_TRUE(run->audio->IsPlaying("BGM_003"));

    Receive();
    EXPECT_EQ(Status().daily_present_received_count, 1);
    EXPECT_EQ(Status().daily_present_received_at, Jst(2026, 12, 28, 10));
    EXPECT_EQ(StoredNextTime(), "2026-12-28T14:00:00.000+09:00");
    EXPECT_TRUE(Showing(State::PresentChance)) << "the view waits for the OK";
    run->driver.PressBackKey();
    run->Step(10);
    EXPECT_TRUE(OnScreen() && ResultShown()) << "the back key does not leave while the result is shown";

    CloseResult();
    EXPECT_TRUE(Showing(State::AdvertisementWait));
    EXPECT_EQ(ViewText(State::AdvertisementWait), WaitText(3, 59)) << "the seconds since the receipt are not shown";
    ASSERT_TRUE(TapView(State::AdvertisementWait));
    run->Step(5);
    EXPECT_EQ(Receipts().size(), 1u) << "the waiting view sends nothing";

    ASSERT_TRUE(run->Press("Floating/BackButton"));
    ASSERT_TRUE(run->RunUntilScreen("Home"));
}

// The back key while the receipt is on its way leaves the screen; the server counts the receipt all the
// same, so its wait is stored when the answer comes, and the next visit waits instead of offering a
// present that the server would refuse.
TEST_F(PresentChanceScreen, LeavingWhileTheReceiptIsOnItsWayStillStoresItsWait) {
    ASSERT_TRUE(Open());
    Admin("POST", "/faults", {{"path", "/api/user/daily_present/receive"}, {"hold", true}});
    ASSERT_TRUE(TapView(State::PresentChance));
    ASSERT_TRUE(run->RunUntil([this] { return Admin("GET", "/faults")["held"] == 1; }, {3000}));
    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntilScreen("Home"));
    Admin("POST", "/faults/release");
    // The answer's operation counts the receipt; the request then ends.
    ASSERT_TRUE(run->RunUntil([] {
        game::API* api = game::API::Instance();
        return api && !api->IsCalling() && api->RequestQueue().empty();
    }, {3000}));
    EXPECT_EQ(Status().daily_present_received_count, 1);
    EXPECT_EQ(Receipts().size(), 1u);
    EXPECT_EQ(StoredNextTime(), "2026-12-28T14:00:00.000+09:00");

    ASSERT_TRUE(Open());
    EXPECT_TRUE(Showing(State::AdvertisementWait)) << "the wait of the receipt runs";
}

// Across the wait, the day's limit and midnight: the waiting view turns into the present by itself
// when the clock reaches the next time; the third receipt of the day ends the day, which stays so on
// the screen past midnight; coming up again on the next day the present is back, and the server
// counts from 1 again.
TEST_F(PresentChanceScreen, TheViewsFollowTheWaitTheLimitAndMidnight) {
    ASSERT_TRUE(Open());
    Receive();
    CloseResult();
    ASSERT_TRUE(Showing(State::AdvertisementWait));

    SetClocks(Jst(2026, 12, 28, 13, 59, 59));
    run->Step(3);
    EXPECT_TRUE(Showing(State::AdvertisementWait));
    EXPECT_EQ(ViewText(State::AdvertisementWait), WaitText(0, 0));
    SetClocks(Jst(2026, 12, 28, 14));
    ASSERT_TRUE(run->RunUntil([this] { return Showing(State::PresentChance); }, {30}));

    Receive();
    CloseResult();
    EXPECT_EQ(StoredNextTime(), "2026-12-28T18:00:00.000+09:00");
    SetClocks(Jst(2026, 12, 28, 21, 30));
    ASSERT_TRUE(run->RunUntil([this] { return Showing(State::PresentChance); }, {30}));
    Receive();
    EXPECT_EQ(StoredNextTime(), "2026-12-29T00:00:00.000+09:00") << "a late receipt waits until midnight only";
    CloseResult();
    EXPECT_EQ(Status().daily_present_received_count, 3);
    EXPECT_TRUE(Showing(State::PresentChanceEnd));

    SetClocks(Jst(2026, 12, 29, 0, 0, 1));
    run->Step(5);
    EXPECT_TRUE(Showing(State::PresentChanceEnd)) << "the day's end stays while the screen is shown";

    ASSERT_TRUE(run->Press("Floating/BackButton"));
    ASSERT_TRUE(run->RunUntilScreen("Home"));
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Showing(State::PresentChance));
    Receive();
    EXPECT_EQ(Status().daily_present_received_count, 1);
    EXPECT_EQ(Status().daily_present_received_at, Jst(2026, 12, 29, 0, 0, 1));
}

// With the advertisement ready the waiting view offers it; the music stops while the video plays and
// the wait stays until the video is dismissed. The dismissal ends the wait at once (the stored next
// time becomes the minimum, which the home screen sees as well) and brings the music back, and the
// receipt the server accepts on the advertisement network's report goes over the wire.
TEST_F(PresentChanceScreen, TheAdvertisementEndsTheWait) {
    Engine().Get<engine::OfferWallService>().autoDismiss = false;
    PrepareAdvertisement();
    PresentChanceController::Install();
    ASSERT_TRUE(Open());
    Receive();
    CloseResult();
    ASSERT_TRUE(Showing(State::Advertisement));
    EXPECT_EQ(ViewText(State::Advertisement), WaitText(3, 59));
    EXPECT_FALSE(game::HomeServices::Installed().IsOverNextPresentChanceTime());

    ASSERT_TRUE(TapView(State::Advertisement));
    engine::OfferWallPlacement* video = Placement();
    ASSERT_TRUE(video && video->isShowing());
    run->Step(5);
    EXPECT_FALSE(run->audio->IsPlaying("BGM_003")) << "no music under the video";
    EXPECT_TRUE(Showing(State::Advertisement)) << "the wait lasts while the video plays";
    EXPECT_EQ(StoredNextTime(), "2026-12-28T14:00:00.000+09:00");

    video->Dismiss();
    ASSERT_TRUE(run->RunUntil([this] { return Showing(State::PresentChance); }, {30}));
    EXPECT_EQ(StoredNextTime(), DateTime::MinValue().ToIsoString());
    EXPECT_TRUE(game::HomeServices::Installed().IsOverNextPresentChanceTime());
    EXPECT_TRUE(run->audio->IsPlaying("BGM_003"));

    Admin("POST", "/daily_present/shorten_wait", {{"access_token", run->manager->AccessToken()}});
    Receive();
    CloseResult();
    EXPECT_EQ(Status().daily_present_received_count, 2);
    game::HomeServices::Installed() = {};
    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntilScreen("Home"));
}

// The shop, opened from the header's gem button while the result is shown and left again, brings the
// screen up anew under its result: the back button stays hidden and the back key does nothing until
// the OK, which brings the button back with the waiting view.
TEST_F(PresentChanceScreen, TheResultKeepsTheBackButtonHiddenAfterTheShop) {
    game::HeaderScene::Register();
    test_support::RegisterStandIn("Shop");
    ASSERT_TRUE(Open());
    Receive();

    ASSERT_TRUE(run->Press("Header/Bar/AddGemButton"));
    ASSERT_TRUE(run->RunUntil([this] { return !run->Screens().empty() && run->Screens().back() == "Shop" && run->Settled(); },
                              {3000}));
    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntil([this] { return OnScreen(); }, {3000}));
    run->Step(2);
    EXPECT_TRUE(ResultShown());
    EXPECT_TRUE(Shown("PresentChance/BlurImage"));
    EXPECT_FALSE(BackButtonVisible()) << "no way out while the result is shown";
    run->driver.PressBackKey();
    run->Step(10);
    EXPECT_TRUE(OnScreen() && ResultShown()) << "the back key does not leave while the result is shown";

    CloseResult();
    EXPECT_TRUE(Showing(State::AdvertisementWait));
    ASSERT_TRUE(run->Press("Floating/BackButton"));
    ASSERT_TRUE(run->RunUntilScreen("Home"));
}

// Screens without the busy indicator: it would stay over the API's error box that a refused request
// brings, and it would take the taps that a receipt in flight has to ignore.
class PresentChanceRefused : public PresentChanceScreen {
public:
    std::vector<std::string> RequiredScenes() const override { return {"MessageBox", "Transition", "BluredScreenCapturer"}; }

    // Taps the present, which the server refuses: the API's error box comes up over the screen, which
    // shows no result and stays on the view it had.
    void TapRefused() {
        const size_t sent = Receipts().size();
        const size_t sounds = Plays("030_treasure_drop");
        const std::string stored = StoredNextTime();
        ASSERT_TRUE(TapView(State::PresentChance));
        ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {3000}));
        run->Step(10);
        EXPECT_EQ(Receipts().size(), sent + 1);
        const std::vector<test_support::BoxView> boxes = test_support::OpenBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].message.find("通信時にエラーが発生しました。"), std::string::npos) << boxes[0].message;
        EXPECT_FALSE(ResultShown()) << "a refused receipt shows no present";
        EXPECT_FALSE(Shown("PresentChance/BlurImage"));
        EXPECT_EQ(Plays("030_treasure_drop"), sounds);
        EXPECT_TRUE(Showing(State::PresentChance)) << "the view stays as it was";
        EXPECT_EQ(StoredNextTime(), stored) << "no wait is stored for a present not received";
    }
};

// A second and a third tap while the receipt is on its way send nothing more: the server receives one
// receipt, and one result comes with its sound; after the OK the wait of that one receipt runs.
TEST_F(PresentChanceRefused, TapsWhileTheReceiptIsOnItsWaySendNothingMore) {
    ASSERT_TRUE(Open());
    Admin("POST", "/faults", {{"path", "/api/user/daily_present/receive"}, {"hold", true}});
    ASSERT_TRUE(TapView(State::PresentChance));
    ASSERT_TRUE(run->RunUntil([this] { return Admin("GET", "/faults")["held"] == 1; }, {3000}));
    for (int tap = 0; tap < 2; ++tap) {
        ASSERT_TRUE(TapView(State::PresentChance));
        run->Step(3);
    }
    EXPECT_FALSE(ResultShown());
    Admin("POST", "/faults/release");
    ASSERT_TRUE(run->RunUntil([this] { return ResultShown(); }, {3000}));
    run->Step(30);
    EXPECT_EQ(Receipts().size(), 1u);
    EXPECT_TRUE(test_support::OpenBoxes().empty()) << "no refused second receipt";
    EXPECT_EQ(Plays("030_treasure_drop"), 1u);
    EXPECT_EQ(Status().daily_present_received_count, 1);
    CloseResult();
    EXPECT_TRUE(Showing(State::AdvertisementWait));
    EXPECT_EQ(StoredNextTime(), "2026-12-28T14:00:00.000+09:00");
}

// A player whose settings were cleared after a receipt: the screen first shows the present (the
// missing setting reads as passed), then writes the wait of the last receipt, so the home screen and
// the next visit see it. The server still enforces the wait: it refuses the tap, and the screen shows
// no result and stores nothing.
TEST_F(PresentChanceRefused, AClearedSettingGetsTheLastReceiptsWaitBack) {
    PresentChanceController::Install();
    ASSERT_TRUE(Open());
    Receive();
    CloseResult();
    auto clearedAndBack = [this] {
        ASSERT_TRUE(run->Press("Floating/BackButton"));
        ASSERT_TRUE(run->RunUntilScreen("Home"));
        game::Prefs::DeleteKey(game::PrefsKeys::PresentChanceNextTime.Name);
        EXPECT_TRUE(game::HomeServices::Installed().IsOverNextPresentChanceTime());
        ASSERT_TRUE(Open());
    };
    SetClocks(Jst(2026, 12, 28, 11));
    clearedAndBack();
    EXPECT_TRUE(Showing(State::PresentChance)) << "the state is taken before the repair";
    EXPECT_EQ(StoredNextTime(), "2026-12-28T14:00:00.000+09:00");
    EXPECT_FALSE(game::HomeServices::Installed().IsOverNextPresentChanceTime());

    ASSERT_TRUE(run->Press("Floating/BackButton"));
    ASSERT_TRUE(run->RunUntilScreen("Home"));
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Showing(State::AdvertisementWait)) << "the next visit waits";

    clearedAndBack();
    TapRefused();
    EXPECT_EQ(Status().daily_present_received_count, 1);
    EXPECT_EQ(Status().daily_present_received_at, Jst(2026, 12, 28, 10));
    game::HomeServices::Installed() = {};
}

// The list is that of the first present whose rank range holds the player's rank, each lottery by the
// content of its group with the lowest priority. A rank that no present covers lists nothing, and its
// receipt, sent for present 0, is the server's to refuse.
TEST_F(PresentChanceRefused, TheListIsThatOfTheFirstPresentOfTheRank) {
    // A later present that also covers the player's rank, and a content of the first lottery's group
    // that comes first by priority.
    game::DailyPresent overlapping;
    overlapping.id = 3;
    overlapping.lower_limit_user_rank = 0;
    overlapping.upper_limit_user_rank = 99999;
    ASSERT_TRUE(game::DatabaseAccess::Insert(overlapping));
    game::DailyPresentLottery lottery;
    lottery.id = 7;
    lottery.daily_present_id = 3;
    lottery.reward_content_group_id = 96;
    ASSERT_TRUE(game::DatabaseAccess::Insert(lottery));
    game::RewardContent first;
    first.id = 90;
    first.group_id = 90;
    first.priority = 0;
    first.content_type = game::ContentType::FreeGem;
    first.quantity = 777;
    ASSERT_TRUE(game::DatabaseAccess::Insert(first));
    ASSERT_TRUE(Open());
    EXPECT_EQ(Screen()->PresentChanceId(), 1);
    EXPECT_EQ(ListedCounts(), (std::vector<std::string>{"×777", "×1", "×5"}));
    ASSERT_TRUE(run->Press("Floating/BackButton"));
    ASSERT_TRUE(run->RunUntilScreen("Home"));

    // No present whose range holds the player's rank.
    for (game::DailyPresent present : game::DatabaseAccess::SelectFrom<game::DailyPresent>().ToList()) {
        present.upper_limit_user_rank = -1;
        ASSERT_TRUE(game::DatabaseAccess::Update(present));
    }
    ASSERT_TRUE(Open());
    EXPECT_EQ(Screen()->PresentChanceId(), 0);
    EXPECT_TRUE(ListedCounts().empty());
    TapRefused();
    EXPECT_EQ(testserver_tests::ojson::parse(Receipts().back())["daily_present_id"], 0);
    EXPECT_EQ(Status().daily_present_received_count, 0);
}

// Coming up without the server's time, the screen asks the server first and takes the state on its
// clock: the server says it is the 28th and that three presents were received that morning, while
// the device's clock is a day behind.
class PresentChanceComingUp : public PresentChanceRun {
public:
    std::vector<std::string> RequiredScenes() const override { return {"MessageBox", "Transition", "BluredScreenCapturer"}; }

    // A second run on the same data folder: the account is stored, the server time not yet known.
    void Restart() {
        Admin("POST", "/operations",
              {{"access_token", run->manager->AccessToken()},
               {"update_records",
                {{{"class_name", "UserPlayingStatus"},
                  {"row", {{"record_id", 1}, {"daily_present_received_count", 3},
                           {"daily_present_received_at", "2026-12-28T09:00:00+09:00"}}}}}}});
        EndRun();
        StartApp();
        run->InitializeAPI(Base());
        ASSERT_FALSE(run->manager->IsSyncServerTime());
        game::RealTime::SetReferenceDate(Jst(2026, 12, 27, 9, 30));
    }
    size_t SyncRequests() { return Admin("GET", "/requests?path=/api/user_data/update")["requests"].size(); }
};

TEST_F(PresentChanceComingUp, TheServerTimeIsTakenFirst) {
    Restart();
    ASSERT_TRUE(Open());
    EXPECT_EQ(SyncRequests(), 1u);
    EXPECT_TRUE(run->manager->IsSyncServerTime());
    EXPECT_EQ(Status().daily_present_received_count, 3) << "the server's operation came with the answer";
    EXPECT_TRUE(Showing(State::PresentChanceEnd));
}

// The server refuses the request and the box's OK drops it: the screen comes up all the same, on the
// clock it has, instead of waiting for an answer that will never come.
TEST_F(PresentChanceComingUp, ADroppedRequestForTheTimeLeavesTheScreenUsable) {
    Restart();
    Admin("POST", "/faults", {{"path", "/api/user_data/update"}, {"response_code", 1006}, {"count", 1}});
    run->stacker->Push(game::PresentChanceSceneController::SceneName);
    ASSERT_TRUE(run->RunUntil([this] { return !test_support::OpenBoxes().empty(); }, {3000}));
    EXPECT_FALSE(Screen() && Screen()->IsInitDispChange());
    ASSERT_TRUE(run->Press("OK"));
    ASSERT_TRUE(run->RunUntil([this] { return OnScreen() && Screen()->IsInitDispChange(); }, {300}));
    EXPECT_FALSE(run->manager->IsSyncServerTime());
    EXPECT_EQ(ActiveViews().size(), 1u);
    ASSERT_TRUE(run->Press("Floating/BackButton"));
    ASSERT_TRUE(run->RunUntilScreen("Home"));
}

// A request that the connection drops gets the box with the retry; the retried request's answer
// brings the time and the screen comes up on it.
TEST_F(PresentChanceComingUp, ARetriedRequestForTheTimeBringsTheServersClock) {
    Restart();
    Admin("POST", "/faults", {{"path", "/api/user_data/update"}, {"drop", true}, {"count", 1}});
    run->stacker->Push(game::PresentChanceSceneController::SceneName);
    ASSERT_TRUE(run->RunUntil([this] { return !test_support::OpenBoxes().empty(); }, {3000}));
    ASSERT_TRUE(run->Press("リトライ"));
    ASSERT_TRUE(run->RunUntil([this] { return OnScreen() && Screen()->IsInitDispChange(); }, {3000}));
    EXPECT_TRUE(run->manager->IsSyncServerTime());
    EXPECT_TRUE(Showing(State::PresentChanceEnd));
}

}  // namespace
}  // namespace presentchancetest
