// The room behind the home screen on real frames and real input: the banner strip (automatic turns,
// wrap, swipes and taps by their thresholds, a finger resting on it), the light cord, the dark room's
// decorations and the hidden gift.
#include "HomeScreenTestSupport.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "data/DatabaseAccess.h"
#include "data/DatabaseDate.h"
#include "data/Prefs.h"
#include "engine/Input.h"
#include "framework/RealTime.h"
#include "screens/presentchance/PresentChanceController.h"

namespace home_screen_tests {
namespace {

class HomeRoom : public HomeScreenTest {
protected:
    // The home without its login chain (opened offline), the network back afterwards.
    void OpenRoom(bool network = true) {
        StartWithAccount();
        if (HasFatalFailure()) return;
        SetNetwork(false);
        OpenHome();
        SetNetwork(network);
    }

    game::HomeBannerController* Banners() {
        return Room() && Room()->bgLight ? Room()->bgLight->bannerController.Get() : nullptr;
    }
    // The pictures of the two slots, as drawn.
    std::vector<std::string> Slots() {
        std::vector<std::string> names;
        for (const char* slot : {"LeftBanner", "RightBanner"}) {
            auto* object = run->driver.Find(std::string("HomeBackground/Light/BannerStrip/") + slot);
            auto* image = object ? object->GetComponent<engine::RawImage>() : nullptr;
            names.push_back(image && image->texture ? image->texture->name : "none");
        }
        return names;
    }
    float Progress() {
        auto* object = run->driver.Find("HomeBackground/Light/BannerStrip/LeftBanner");
        auto* image = object ? object->GetComponent<engine::RawImage>() : nullptr;
        return image && image->material ? image->material->GetFloat("_TransitionProgress") : -1;
    }

    // The screen point of a point of the strip given in its own units from its centre.
    engine::Vector2 StripPoint(float x, float y) {
        auto left = run->driver.ScreenPointOf(run->driver.Find("HomeBackground/Light/BannerStrip/LeftBanner"));
        auto right = run->driver.ScreenPointOf(run->driver.Find("HomeBackground/Light/BannerStrip/RightBanner"));
        auto centre = run->driver.ScreenPointOf(run->driver.Find("HomeBackground/Light/BannerStrip"));
        EXPECT_TRUE(left && right && centre);
        if (!left || !right || !centre) return {};
        const float scale = (right->x - left->x) / 500.0f;  // the slots' centres are 500 units apart
        return {centre->x + x * scale, centre->y + y * scale};
    }
    // A drag on the strip from (x, y) by (dx, dy), all in the strip's units.
    void DragStrip(float x, float y, float dx, float dy) {
        run->driver.Drag(StripPoint(x, y), StripPoint(x + dx, y + dy), 6);
        run->Step();
    }

    // Pulls the cord's handle down by that many screen pixels and lets it go.
    void PullCord(float pixels) {
        auto handle = run->driver.ScreenPointOf(run->driver.Find("HomeBackground/LightSwitch/LightHandle"));
        ASSERT_TRUE(handle.has_value());
        run->driver.Drag(*handle, {handle->x, handle->y - pixels}, 10);
        run->Step();
    }
    bool Lit() { return run->driver.Find("HomeBackground/Light") && !run->driver.Find("HomeBackground/Dark"); }
    bool Dark() { return !run->driver.Find("HomeBackground/Light") && run->driver.Find("HomeBackground/Dark"); }
};

TEST_F(HomeRoom, ThePagesTurnByThemselvesEveryFourSecondsAndWrapToTheFirst) {
    OpenRoom();
    ASSERT_NE(Banners(), nullptr);
    EXPECT_EQ(Banners()->MaxPage(), 2) << "three banners on two pages";
    EXPECT_EQ(Slots(), (std::vector<std::string>{"HomeBanner_0001", "HomeBanner_0002"}));
    EXPECT_FLOAT_EQ(Progress(), 1.0f) << "the first page stands without a transition";

    int frames = 0;
    ASSERT_TRUE(run->RunUntil([this] { return Banners()->CurrentPage() == 1; }, {200}, [&] { ++frames; }));
    EXPECT_LE(frames, 91) << "a page stands for 3 s (counted here from the home's appearance)";
    EXPECT_EQ(Slots(), (std::vector<std::string>{"HomeBanner_0003", "Transparency"}));
    EXPECT_LT(Progress(), 0.1f);
    frames = 0;
    ASSERT_TRUE(run->RunUntil([this] { return !Banners()->IsSliding(); }, {60}, [&] { ++frames; }));
    EXPECT_NEAR(frames, 30, 1) << "the turn takes 1 s";
    EXPECT_GE(Progress(), 1.0f);

    frames = 0;
    ASSERT_TRUE(run->RunUntil([this] { return Banners()->CurrentPage() == 0; }, {200}, [&] { ++frames; }));
    EXPECT_NEAR(frames, 90, 1) << "the last page wraps to the first after its 3 s";
    EXPECT_EQ(Slots(), (std::vector<std::string>{"HomeBanner_0001", "HomeBanner_0002"}));
}

struct StripGesture {
    const char* name;
    float dx, dy;
    int pageAfter;  // the page shown after the gesture, from page 0 of two
    bool tapped;    // the left banner's link followed (the gacha's entry check, then the gacha)
};

class BannerGestures : public HomeRoom, public ::testing::WithParamInterface<StripGesture> {};

TEST_P(BannerGestures, FollowTheThresholds) {
    const StripGesture gesture = GetParam();
    OpenRoom();
    ASSERT_NE(Banners(), nullptr);
    DragStrip(-250, 0, gesture.dx, gesture.dy);
    EXPECT_EQ(Banners()->CurrentPage(), gesture.pageAfter);
    if (gesture.tapped) {
        EXPECT_TRUE(run->RunUntil([this] { return run->Screens().back() == "Gacha" && run->Settled(); }));
        EXPECT_EQ(Requests("/api/gacha/maintenance").size(), 1u);
    } else {
        run->Step(30);
        EXPECT_EQ(run->Screens(), std::vector<std::string>{"Home"});
        EXPECT_TRUE(Requests("/api/gacha/maintenance").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Strip, BannerGestures,
    ::testing::Values(StripGesture{"LeftBy49IsNothing", -49, 2, 0, false}, StripGesture{"LeftBy51TurnsOn", -51, 2, 1, false},
                      StripGesture{"RightBy51WrapsToTheLast", 51, -2, 1, false},
                      StripGesture{"SteepSwipeIsNothing", -80, 25, 0, false},
                      StripGesture{"By19And19IsATap", 19, 19, 0, true}, StripGesture{"By21IsNoTap", 21, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// During a turn the strip takes no press; the release of such a press is no gesture either, however
// far it lies from where an earlier press began.
TEST_F(HomeRoom, APressDuringATurnIsNeitherATapNorASwipe) {
    OpenRoom(false);  // a tap that counts shows the offline warning
    ASSERT_NE(Banners(), nullptr);
    DragStrip(-250, 0, -60, 0);
    ASSERT_EQ(Banners()->CurrentPage(), 1);
    ASSERT_TRUE(Banners()->IsSliding());

    DragStrip(250, 0, 0, 0);  // a tap on the right slot, 500 units from the swipe's start
    ASSERT_TRUE(Banners()->IsSliding());
    DragStrip(-250, 0, 0, 0);  // a tap where the swipe began
    ASSERT_TRUE(Banners()->IsSliding());
    run->Step(2);
    EXPECT_EQ(Banners()->CurrentPage(), 1) << "no page turned back";
    EXPECT_TRUE(test_support::OpenBoxes().empty()) << "no link followed";

    ASSERT_TRUE(run->RunUntil([this] { return !Banners()->IsSliding(); }, {60}));
    DragStrip(-250, 0, 0, 0);
    run->Step(2);
    EXPECT_EQ(test_support::OpenBoxes(), (std::vector<BoxView>{{"ネットワークに接続されていません。", {"OK"}}}))
        << "after the turn a tap counts again";
}

TEST_F(HomeRoom, TheTransparentSlotTakesNoTapAndATapOfflineOnlyWarns) {
    OpenRoom();
    ASSERT_NE(Banners(), nullptr);
    DragStrip(0, 0, -60, 0);  // page 2: the third banner and an empty slot
    ASSERT_EQ(Banners()->CurrentPage(), 1);
    ASSERT_TRUE(run->RunUntil([this] { return !Banners()->IsSliding(); }, {60}));
    DragStrip(250, 0, 0, 0);
    run->Step(30);
    EXPECT_EQ(InFront(), "");
    EXPECT_EQ(run->Screens(), std::vector<std::string>{"Home"});

    SetNetwork(false);
    DragStrip(-250, 0, 0, 0);  // "scene-load:TreasureRoom"
    run->Step(5);
    EXPECT_EQ(test_support::OpenBoxes(), (std::vector<BoxView>{{"ネットワークに接続されていません。", {"OK"}}}));
    ASSERT_TRUE(run->Press("OK"));
    run->Step(30);
    EXPECT_EQ(run->Screens(), std::vector<std::string>{"Home"});
}

TEST_F(HomeRoom, AFingerRestingOnTheStripHoldsThePage) {
    OpenRoom(false);
    ASSERT_NE(Banners(), nullptr);
    const engine::Vector2 point = StripPoint(-250, 0);
    run->driver.Drag(point, point, 200);  // nearly 7 s on the strip
    EXPECT_EQ(Banners()->CurrentPage(), 0);
    // The release was a tap, and without network it only warns.
    run->Step(2);
    EXPECT_EQ(test_support::OpenBoxes(), (std::vector<BoxView>{{"ネットワークに接続されていません。", {"OK"}}}));
}

// A finger that slides off the strip no longer holds the page, though it is still down.
TEST_F(HomeRoom, AFingerSlidOffTheStripLetsThePagesTurnAgain) {
    OpenRoom(false);
    ASSERT_NE(Banners(), nullptr);
    auto& input = run->engine.Get<engine::Input>();
    input.BeginTouch(0, StripPoint(-250, 0));
    run->Step(120);
    ASSERT_EQ(Banners()->CurrentPage(), 0) << "held while on the strip";
    input.MoveTouch(0, StripPoint(-250, 200));  // above the strip
    int frames = 0;
    EXPECT_TRUE(run->RunUntil([this] { return Banners()->CurrentPage() == 1; }, {120}, [&] { ++frames; }));
    EXPECT_LT(frames, 95) << "the page's 3 s ran on from where the finger left";
    input.EndTouch(0, StripPoint(-250, 200));
    run->Step(2);
    EXPECT_TRUE(test_support::OpenBoxes().empty()) << "the release was neither a tap nor a swipe";
}

TEST_F(HomeRoom, BannersOutsideTheirWindowAndPastTheTenthAreLeftOut) {
    StartWithAccount();
    ASSERT_TRUE(game::DatabaseAccess::ExecuteNonQuery("DELETE FROM HomeBanner"));
    const engine::DateTime now = game::RealTime::Now();
    auto put = [](int id, int sortOrder, engine::DateTime start, engine::DateTime end) {
        ASSERT_TRUE(game::DatabaseAccess::ExecuteNonQuery(
            "INSERT INTO HomeBanner (id, home_banner_resource_id, url, publication_start_at, publication_end_at, "
            "sort_order) VALUES (" + std::to_string(id) + ", " + std::to_string(1 + id % 3) + ", 'webview:topics?p=1', '" +
            game::DatabaseDate::ToText(start) + "', '" + game::DatabaseDate::ToText(end) + "', " + std::to_string(sortOrder) + ")"));
    };
    // Eleven in their window, in reverse sort order; one ended, one not started.
    for (int id = 1; id <= 11; ++id) put(id, 100 - id, now.AddHours(-1), now.AddHours(1));
    put(20, 0, now.AddHours(-2), now.AddHours(-1));
    put(21, 0, now.AddHours(1), now.AddHours(2));
    SetNetwork(false);
    OpenHome();
    ASSERT_NE(Banners(), nullptr);
    std::vector<int> shown;
    for (const auto& banner : Banners()->HomeBannerRecords()) shown.push_back(banner.id);
    EXPECT_EQ(shown, (std::vector<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    EXPECT_EQ(Banners()->MaxPage(), 5);
}

// The banner pictures are held while the room is up and let go when it goes with the home.
TEST_F(HomeRoom, TheBannerPicturesGoWithTheRoom) {
    OpenRoom(false);
    ASSERT_NE(Banners(), nullptr);
    std::vector<std::string> uris;
    for (const auto& banner : Banners()->HomeBannerRecords())
        uris.push_back(game::HomeBannerController::GetHomeBannerAssetURI(banner));
    ASSERT_EQ(uris.size(), 3u);
    auto held = [&] {
        int count = 0;
        for (const std::string& uri : uris) count += game::Asset::Get<game::SpriteResource>(uri) != nullptr;
        return count;
    };
    EXPECT_EQ(held(), 3);

    ASSERT_TRUE(run->Press("Home/ManagementButton"));
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens().back() == "Management" && run->Screens(1).empty() && run->Settled(); }));
    EXPECT_EQ(held(), 0);
    run->stacker->Pop(2);
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens(1) == std::vector<std::string>{"HomeBackground"} && run->Settled(); }));
    EXPECT_EQ(held(), 3) << "loaded again with the room";
}

TEST_F(HomeRoom, TheCordSwitchesTheLightOnlyWhenPulledPastItsThreshold) {
    OpenRoom();
    auto* handle = run->driver.Find("HomeBackground/LightSwitch/LightHandle");
    ASSERT_NE(handle, nullptr);
    const engine::Vector2 start = handle->rectTransform()->anchoredPosition;
    EXPECT_TRUE(Lit());

    PullCord(80);
    EXPECT_TRUE(Lit()) << "a short pull snaps back";
    EXPECT_EQ(handle->rectTransform()->anchoredPosition.y, start.y);
    PullCord(200);
    EXPECT_TRUE(Dark());
    EXPECT_EQ(handle->rectTransform()->anchoredPosition.y, start.y) << "the cord snaps back after a pull too";
    EXPECT_EQ(run->driver.Find("HomeBackground/LightCord")->transform()->localEulerAngles.z, 0);
    PullCord(200);
    EXPECT_TRUE(Lit());

    // Leaving and coming back starts lit.
    PullCord(200);
    ASSERT_TRUE(Dark());
    LeaveAndComeBack();
    EXPECT_TRUE(Lit());
}

TEST_F(HomeRoom, EachDarkeningShowsOneDecorationByItsWeight) {
    OpenRoom();
    int lanterns = 0, fireflies = 0;
    for (int i = 0; i < 60; ++i) {
        PullCord(200);
        ASSERT_TRUE(Dark());
        const bool a = run->driver.Find("HomeBackground/Dark/Lanterns") != nullptr;
        const bool b = run->driver.Find("HomeBackground/Dark/Fireflies") != nullptr;
        ASSERT_NE(a, b) << "exactly one decoration";
        (a ? lanterns : fireflies)++;
        PullCord(200);
        ASSERT_TRUE(Lit());
    }
    EXPECT_GT(lanterns, fireflies * 3 / 2) << "weights 3 and 1: " << lanterns << " to " << fireflies;
    EXPECT_GT(fireflies, 0);
}

TEST_F(HomeRoom, TheHiddenGiftIsGrantedOnce) {
    OpenRoom(false);  // the grant is local; offline no placement comes over the room
    auto owned = [] {
        int count = 0;
        for (const auto& row : game::DatabaseAccess::SelectFrom<game::UserFollower>().ToList()) count += row.follower_id == 10;
        return count;
    };
    ASSERT_EQ(owned(), 0);
    PullCord(200);
    ASSERT_TRUE(Dark());
    ASSERT_TRUE(run->Press("HomeBackground/Dark/GiftButton"));
    EXPECT_EQ(test_support::OpenBoxes(), (std::vector<BoxView>{{"こぎつねを手に入れました！", {}, "", true}}));
    EXPECT_EQ(owned(), 1);
    run->driver.PressBackKey();
    run->Step(2);
    ASSERT_TRUE(test_support::OpenBoxes().empty());
    ASSERT_TRUE(run->Press("HomeBackground/Dark/GiftButton"));
    run->Step(2);
    EXPECT_TRUE(test_support::OpenBoxes().empty()) << "granted once";
    EXPECT_EQ(owned(), 1);

    // A later visit does not offer it again.
    PullCord(200);
    LeaveAndComeBack();
    PullCord(200);
    ASSERT_TRUE(Dark());
    ASSERT_TRUE(run->Press("HomeBackground/Dark/GiftButton"));
    run->Step(2);
    EXPECT_TRUE(test_support::OpenBoxes().empty());
    EXPECT_EQ(owned(), 1);
}

// A grant the database refuses is not announced; the gift stays on offer and a later tap gives it,
// and the home's rank follows the new follower at once.
TEST_F(HomeRoom, AGiftTheDatabaseRefusesIsNotAnnouncedAndStaysOnOffer) {
    OpenRoom(false);
    auto owned = [] {
        int count = 0;
        for (const auto& row : game::DatabaseAccess::SelectFrom<game::UserFollower>().ToList()) count += row.follower_id == 10;
        return count;
    };
    auto rank = [this] { return run->driver.Find("Home/Rank/Label")->GetComponent<engine::Text>()->text; };
    const int rankBefore = game::UserPlayingStatus::Shared()->rank;
    ASSERT_EQ(rank(), std::to_string(rankBefore));
    PullCord(200);
    ASSERT_TRUE(Dark());

    ASSERT_TRUE(game::DatabaseAccess::ExecuteNonQuery(
        "CREATE TRIGGER refuse BEFORE INSERT ON UserFollower BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ASSERT_TRUE(run->Press("HomeBackground/Dark/GiftButton"));
    run->Step(2);
    EXPECT_TRUE(test_support::OpenBoxes().empty()) << "nothing was given";
    EXPECT_EQ(owned(), 0);
    EXPECT_EQ(rank(), std::to_string(rankBefore));

    ASSERT_TRUE(game::DatabaseAccess::ExecuteNonQuery("DROP TRIGGER refuse"));
    ASSERT_TRUE(run->Press("HomeBackground/Dark/GiftButton"));
    EXPECT_EQ(test_support::OpenBoxes(), (std::vector<BoxView>{{"こぎつねを手に入れました！", {}, "", true}}));
    EXPECT_EQ(owned(), 1);
    const int rankAfter = game::UserPlayingStatus::Shared()->rank;
    EXPECT_NE(rankAfter, rankBefore) << "the grant worked the rank out again";
    EXPECT_EQ(rank(), std::to_string(rankAfter)) << "the home shows the rank of the grant";
}

TEST_F(HomeRoom, TheCommentAndTheStripRunOnLitTimeOnly) {
    OpenRoom(false);
    ASSERT_NE(Banners(), nullptr);
    auto* bubble = run->driver.Find("HomeBackground/Light/Comment");
    ASSERT_NE(bubble, nullptr);
    auto* showings = bubble->AddComponent<Showings>();
    const int before = showings->shown;

    // Lit, nobody touching: a new comment every 8 s.
    int frames = 0;
    ASSERT_TRUE(run->RunUntil([&] { return showings->shown > before; }, {300}, [&] { ++frames; }));
    EXPECT_LE(frames, 241);
    int last = showings->shown;
    frames = 0;
    ASSERT_TRUE(run->RunUntil([&] { return showings->shown > last; }, {300}, [&] { ++frames; }));
    EXPECT_NEAR(frames, 241, 2) << "the comment stands for 8 s (and its changing frame)";
    ASSERT_TRUE(run->RunUntil([this] { return !Banners()->IsSliding() && Banners()->CurrentPage() == 0; }, {300}));

    // 2 s into a page and into a comment, the light goes out for 20 s: nothing moves in the dark.
    last = showings->shown;
    run->Step(60);
    PullCord(200);
    ASSERT_TRUE(Dark());
    run->Step(600);
    EXPECT_EQ(Banners()->CurrentPage(), 0) << "no page turns in the dark";
    EXPECT_FALSE(Banners()->IsSliding());

    // Back to lit: the first lit frame brings a new comment (the bubble shows with the room, then
    // once more for the new comment), and the page goes on from where it stood.
    last = showings->shown;
    PullCord(200);
    ASSERT_TRUE(Lit());
    run->Step();
    EXPECT_EQ(showings->shown, last + 2) << "the room's light shows the bubble, the new comment replays it";
    frames = 0;
    ASSERT_TRUE(run->RunUntil([this] { return Banners()->CurrentPage() == 1; }, {300}, [&] { ++frames; }));
    EXPECT_LT(frames, 60) << "the page had stood for about 2 of its 3 s before the dark";
}

TEST_F(HomeRoom, TheTelevisionShowsTheMarkTheWaitOrNothingAndLeadsToTheLottery) {
    OpenRoom();
    game::PresentChanceController::Install();
    auto shown = [this](const char* path) { return run->driver.Find(std::string("HomeBackground/Light/TvButton/") + path) != nullptr; };
    auto received = [](int count, engine::DateTime at) {
        game::UserPlayingStatus status = game::DatabaseAccess::SelectFrom<game::UserPlayingStatus>().ToList().at(0);
        status.daily_present_received_count = count;
        status.daily_present_received_at = at;
        ASSERT_TRUE(game::DatabaseAccess::Update(status));
        game::UserPlayingStatus::ReselectShared();
    };
    const engine::DateTime now = game::RealTime::Now();

    // Never drawn: a present is ready.
    run->Step();
    EXPECT_TRUE(shown("TvBadge"));
    EXPECT_FALSE(shown("TvTime"));

    // Drawn once just now: the wait until the next one, and no mark.
    received(1, now);
    game::Prefs::SetDateTime(game::PrefsKeys::PresentChanceNextTime.Name, now.AddHours(2));
    run->Step();
    EXPECT_FALSE(shown("TvBadge"));
    ASSERT_TRUE(shown("TvTime"));
    const std::string wait = run->driver.Find("HomeBackground/Light/TvButton/TvTime")->GetComponent<engine::Text>()->text;
    EXPECT_EQ(wait.rfind("あと\n1", 0), 0u) << wait;

    // The day's limit reached: neither, even once the wait is over.
    received(game::PresentChanceController::PRESENT_CHANCE_LIMIT_DAY_COUNT, now);
    run->Step();
    EXPECT_FALSE(shown("TvBadge"));
    EXPECT_FALSE(shown("TvTime"));
    game::Prefs::SetDateTime(game::PrefsKeys::PresentChanceNextTime.Name, now.AddHours(-1));
    run->Step();
    EXPECT_FALSE(shown("TvBadge"));
    EXPECT_FALSE(shown("TvTime"));

    // Offline the television only warns; with network it opens the lottery.
    SetNetwork(false);
    ASSERT_TRUE(run->Press("HomeBackground/Light/TvButton"));
    run->Step(5);
    EXPECT_EQ(test_support::OpenBoxes(), (std::vector<BoxView>{{"ネットワークに接続されていません。", {"OK"}}}));
    ASSERT_TRUE(run->Press("OK"));
    run->Step(30);
    EXPECT_EQ(run->Screens(), std::vector<std::string>{"Home"});
    SetNetwork(true);
    ASSERT_TRUE(run->Press("HomeBackground/Light/TvButton"));
    EXPECT_TRUE(run->RunUntil([this] { return run->Screens().back() == "PresentChance" && run->Settled(); }));
}

TEST_F(HomeRoom, TheBubbleTapChangesTheCommentToOneOfTheTable) {
    OpenRoom();
    auto* text = run->driver.Find("HomeBackground/Light/Comment/Text");
    ASSERT_NE(text, nullptr);
    const std::vector<std::string> table = {"きょうも妖怪たちとがんばろう！", "統率力がたまったらステージに行こう",
                                            "ガチャで新しいなかまをさがそう", "キャラクターを進化させると\nもっと強くなるよ",
                                            "お宝を集めると\nいいことがあるかも？"};
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(run->Press("HomeBackground/Light/Comment"));
        run->Step();
        const std::string comment = text->GetComponent<engine::Text>()->text;
        EXPECT_NE(std::find(table.begin(), table.end(), comment), table.end()) << comment;
        seen.insert(comment);
        EXPECT_NE(run->driver.Find("HomeBackground/Light/Comment"), nullptr) << "the bubble comes back";
    }
    EXPECT_GT(seen.size(), 2u);
}

}  // namespace
}  // namespace home_screen_tests
