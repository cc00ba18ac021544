// The home screen over the test server: the day's login chain (the bonus boxes one at a time, the
// topic pages until the first that does not load, the notice list, the offer-wall placement), the
// later appearances of the same day, the device offline, a bonus request given up, and the way from
// home to the other screens.
#include "HomeScreenTestSupport.h"

#include "data/Change.h"
#include "data/DatabaseAccess.h"
#include "data/MasterCharacters.h"
#include "data/Prefs.h"
#include "data/UserDataServices.h"
#include "engine/Input.h"
#include "framework/AudioPlayer.h"
#include "framework/LoadingSceneController.h"
#include "framework/RealTime.h"
#include "net/DataUpdateValidator.h"

namespace home_screen_tests {
namespace {

const std::vector<std::string> kFirstDayChain = {
    "calendar", "single: ようこそ！はじめてのログインボーナスです", "page topics?p=1", "page topics?p=2",
    "page topics?p=3", "page "};

TEST_F(HomeScreenTest, TheFirstAppearanceOfADayRunsTheWholeChainAndALaterOneOnlyThePlacement) {
    StartWithAccount();
    server->Admin("POST", "/settings", ojson{{"topic_pages", 3}});
    OpenHome();
    ASSERT_TRUE(run->RunUntil([this] { return game::OfferWallConnector::CanPlacementShow("FinishNews"); }, {120}));

    EXPECT_EQ(CloseEverythingInTurn(), kFirstDayChain);
    EXPECT_TRUE(run->RunUntil([this] { return FinishNewsShows() == 1; }, {60})) << "the placement follows the notice list";
    ASSERT_EQ(Requests("/api/login_bonus/receive").size(), 1u);
    EXPECT_FALSE(game::UserPlayingStatus::ShouldLogin(game::RealTime::Now())) << "the day's login is recorded";
    // The day's rewards came as the server's operation: the first day's 30 gems and the one-off 300.
    EXPECT_EQ(game::UserPlayingStatus::Shared()->free_gem, 300 + 30 + 300);

    LeaveAndComeBack();
    ASSERT_TRUE(run->RunUntil([this] { return game::OfferWallConnector::CanPlacementShow("FinishNews"); }, {120}));
    run->Step(60);
    EXPECT_EQ(InFront(), "") << "no box and no page on the same day";
    EXPECT_EQ(FinishNewsShows(), 2) << "only the placement";
    EXPECT_EQ(Requests("/api/login_bonus/receive").size(), 1u);
}

TEST_F(HomeScreenTest, TheFirstTopicPageAnswering404LeadsStraightToTheNoticeList) {
    StartWithAccount();
    server->Admin("POST", "/settings", ojson{{"topic_pages", 0}});
    OpenHome();
    EXPECT_EQ(CloseEverythingInTurn(),
              (std::vector<std::string>{"calendar", "single: ようこそ！はじめてのログインボーナスです", "page "}));
}

// Each topic page is asked for under the loading overlay, which goes once the answer is in: for the
// loaded page 1 and for the 404 of page 2 alike.
TEST_F(HomeScreenTest, EachTopicPageIsAskedForUnderTheLoadingOverlay) {
    StartWithAccount();
    server->Admin("POST", "/settings", ojson{{"topic_pages", 1}});
    OpenHome();
    auto* loading = run->stacker->FindSceneController<game::LoadingSceneController>();
    ASSERT_TRUE(loading && loading->root);
    auto* showings = loading->root->AddComponent<Showings>();
    std::vector<int> shownBefore;
    for (const char* expected : {"calendar", "single: ようこそ！はじめてのログインボーナスです", "page topics?p=1", "page "}) {
        ASSERT_TRUE(run->RunUntil([&] { return InFront() == expected && Idle(); }, {300})) << expected;
        shownBefore.push_back(showings->shown);
        EXPECT_FALSE(loading->root->activeSelf()) << expected;
        run->Step(30);
        run->driver.PressBackKey();
        run->Step();
    }
    run->Step(30);
    shownBefore.push_back(showings->shown);
    EXPECT_EQ(shownBefore, (std::vector<int>{0, 0, 1, 2, 2})) << "once before each topic page's answer, and no more";
    EXPECT_FALSE(loading->root->activeSelf());
}

// The server has already given today's bonuses (the local login record is a day behind): its empty
// answer shows nothing and starts neither the pages nor the placement.
TEST_F(HomeScreenTest, AnAnswerWithoutABonusShowsNothingMore) {
    StartWithAccount();
    OpenHome();
    ASSERT_EQ(CloseEverythingInTurn().size(), 5u);
    ASSERT_TRUE(run->RunUntil([this] { return FinishNewsShows() == 1; }, {60}));
    game::UserPlayingStatus status = *game::UserPlayingStatus::Shared();
    status.logged_in_at = game::RealTime::Now().AddDays(-1);
    ASSERT_TRUE(game::DatabaseAccess::Update(status));
    game::UserPlayingStatus::ReselectShared();

    LeaveAndComeBack();
    ASSERT_TRUE(run->RunUntil([this] { return Requests("/api/login_bonus/receive").size() == 2u && Idle(); }));
    EXPECT_EQ(CloseEverythingInTurn(120), std::vector<std::string>{});
    EXPECT_EQ(FinishNewsShows(), 1);
}

// The calendar box of each new day: every day before today's ticked, today's highlighted. The server's
// day moves on, and the client learns of it from the gacha's entry check before it comes back home.
TEST_F(HomeScreenTest, EachNewDaysCalendarTicksTheDaysBeforeAndHighlightsToday) {
    StartWithAccount();
    server->Admin("POST", "/settings", ojson{{"topic_pages", 0}});
    auto calendar = [this]() -> std::string {
        if (!run->RunUntil([this] { return InFront() == "calendar" && Idle(); })) return "no calendar";
        auto* manager = game::MessageBoxManager::Instance();
        auto* box = dynamic_cast<game::MessageBoxMultipleLoginBonus*>(
            manager->GetMessageBoxAtIndex(manager->ActiveMessageBoxCount() - 1));
        std::string days;
        for (auto* cell : box->Cells()) days += cell->animation->enabled() ? '*' : cell->checkIcon->activeSelf() ? 'v' : '-';
        return days;
    };
    OpenHome();
    EXPECT_EQ(calendar(), "*------");
    EXPECT_EQ(CloseEverythingInTurn(), (std::vector<std::string>{"calendar", "single: ようこそ！はじめてのログインボーナスです", "page "}));

    for (const char* expected : {"v*-----", "vv*----"}) {
        const engine::DateTime tomorrow = game::RealTime::Now().AddDays(1);
        server->Admin("POST", "/settings", ojson{{"server_time", tomorrow.ToString("yyyy-MM-ddTHH:mm:ss") + "+09:00"}});
        ASSERT_TRUE(run->Press("Home/GachaButton"));
        ASSERT_TRUE(run->RunUntil([this] { return run->Screens().back() == "Gacha" && run->Settled(); }));
        run->stacker->Pop(2);
        ASSERT_TRUE(run->RunUntil([this] { return run->Screens(1) == std::vector<std::string>{"HomeBackground"} && run->Settled(); }));
        EXPECT_EQ(calendar(), expected);
        EXPECT_EQ(CloseEverythingInTurn(), (std::vector<std::string>{"calendar", "page "})) << "the one-off bonus came once";
    }
    server->Admin("POST", "/settings", ojson{{"server_time", nullptr}});
}

// A hundred local changes not yet sent and no network: the backup box holds back the header's title
// and the day's login until its retry, with the network back, has sent them.
TEST_F(HomeScreenTest, TheBackupBoxHoldsBackTheTitleAndTheLoginUntilTheChangesAreSent) {
    StartWithAccount();
    std::vector<std::string> titles;
    game::HomeServices::Installed().SetHeaderSceneNameAtKey = [&](const std::string& key) { titles.push_back(key); };
    game::UserPlayingStatus status = *game::UserPlayingStatus::Shared();
    for (int i = 0; i < 100; ++i) {
        status.exp += 1;
        ASSERT_TRUE(game::DatabaseAccess::Update(status));
    }
    game::UserPlayingStatus::ReselectShared();
    ASSERT_GE(static_cast<int>(game::DatabaseAccess::SelectFrom<game::Change>().Count()), 100);
    SetNetwork(false);
    OpenHome();
    run->Step(30);
    EXPECT_EQ(test_support::OpenBoxes(),
              (std::vector<BoxView>{{game::DatabaseAccess::MaxChangeCountMessage, {game::DatabaseAccess::MaxChangeCountButton}}}));
    EXPECT_TRUE(titles.empty());

    SetNetwork(true);
    ASSERT_TRUE(run->Press(game::DatabaseAccess::MaxChangeCountButton));
    ASSERT_TRUE(run->RunUntil([this] { return InFront() == "calendar" && Idle(); }));
    EXPECT_EQ(titles, std::vector<std::string>{"Home"});
    EXPECT_LE(static_cast<int>(game::DatabaseAccess::SelectFrom<game::Change>().Count()), 1)
        << "sent; only the day's login written since";
    EXPECT_EQ(Requests("/api/login_bonus/receive").size(), 1u);
}

// The network dropping during the topic pages: the warning, and the chain ends there.
TEST_F(HomeScreenTest, TheNetworkDroppingDuringTheTopicPagesEndsTheChainWithTheWarning) {
    StartWithAccount();
    server->Admin("POST", "/settings", ojson{{"topic_pages", 3}});
    OpenHome();
    ASSERT_TRUE(run->RunUntil([this] { return game::OfferWallConnector::CanPlacementShow("FinishNews"); }, {120}));
    for (const char* expected : {"calendar", "single: ようこそ！はじめてのログインボーナスです"}) {
        ASSERT_TRUE(run->RunUntil([this] { return !InFront().empty() && Idle(); }));
        ASSERT_EQ(InFront(), expected);
        run->driver.PressBackKey();
        run->Step();
    }
    ASSERT_TRUE(run->RunUntil([this] { return InFront() == "page topics?p=1"; }));
    SetNetwork(false);
    run->driver.PressBackKey();
    run->Step(5);
    EXPECT_EQ(test_support::OpenBoxes(), (std::vector<BoxView>{{"ネットワークに接続されていません。", {"OK"}}}));
    ASSERT_TRUE(run->Press("OK"));
    EXPECT_EQ(CloseEverythingInTurn(120), std::vector<std::string>{}) << "no more pages and no notice list";
    EXPECT_EQ(FinishNewsShows(), 0);
}

// A bonus request given up leaves the day's login unrecorded: the next appearance asks again.
TEST_F(HomeScreenTest, AGivenUpBonusRequestIsAskedAgainAtTheNextAppearance) {
    StartWithAccount();
    server->Admin("POST", "/faults", ojson{{"path", "/api/login_bonus/receive"}, {"response_code", 1006},
                                           {"error_message", "full"}, {"count", 1}});
    OpenHome();
    ASSERT_TRUE(run->RunUntil([this] { return !test_support::OpenBoxes().empty(); }));
    EXPECT_EQ(test_support::OpenBoxes(), (std::vector<BoxView>{{"統率力は満タンです。\nfull", {"OK"}}}));
    ASSERT_TRUE(run->Press("OK"));
    EXPECT_EQ(CloseEverythingInTurn(120), std::vector<std::string>{}) << "nothing follows a request given up";
    EXPECT_TRUE(game::UserPlayingStatus::ShouldLogin(game::RealTime::Now()));

    LeaveAndComeBack();
    EXPECT_EQ(CloseEverythingInTurn(),
              (std::vector<std::string>{"calendar", "single: ようこそ！はじめてのログインボーナスです", "page topics?p=1",
                                        "page topics?p=2", "page "}));
    EXPECT_EQ(Requests("/api/login_bonus/receive").size(), 2u);
    EXPECT_FALSE(game::UserPlayingStatus::ShouldLogin(game::RealTime::Now()));
}

TEST_F(HomeScreenTest, OfflineTheHomeComesUpWithoutAnyBoxAndTheLocalScreensStillOpen) {
    StartWithAccount();
    SetNetwork(false);
    OpenHome();
    run->Step(90);
    EXPECT_EQ(InFront(), "");
    EXPECT_TRUE(Requests("/api/login_bonus/receive").empty());
    EXPECT_TRUE(game::UserPlayingStatus::ShouldLogin(game::RealTime::Now())) << "no login is recorded offline";

    for (const char* screen : {"Management", "StageGroupSelect", "Library", "Pool"}) {
        ASSERT_TRUE(run->Press(std::string("Home/") + screen + "Button")) << screen;
        ASSERT_TRUE(run->RunUntil([&] { return run->Screens().back() == screen && run->Settled(); })) << screen;
        run->stacker->Pop(2);
        ASSERT_TRUE(run->RunUntil([&] { return run->Screens() == std::vector<std::string>{"Home"} && run->Settled(); }));
    }
    EXPECT_EQ(InFront(), "");

    // The gacha and the news need the network: the warning, and nothing opens.
    for (const char* button : {"Home/GachaButton", "Home/ShopButton", "Home/NewsButton"}) {
        ASSERT_TRUE(run->Press(button));
        run->Step(5);
        EXPECT_EQ(test_support::OpenBoxes(), (std::vector<BoxView>{{"ネットワークに接続されていません。", {"OK"}}})) << button;
        ASSERT_TRUE(run->Press("OK"));
        run->Step(5);
        EXPECT_EQ(run->Screens(), std::vector<std::string>{"Home"});
        EXPECT_EQ(InFront(), "");
    }
}

struct SingleBonusIcon {
    const char* name;
    const char* change;  // made to the local reward rows of the one-off bonus before the home comes up
    const char* icon;    // the sprite shown; empty: none
};

class SingleBonusIcons : public HomeScreenTest, public ::testing::WithParamInterface<SingleBonusIcon> {};

// The one-off bonus's box shows the icon of its group's first reward by priority, by the reward's type.
TEST_P(SingleBonusIcons, FollowTheFirstRewardsType) {
    const SingleBonusIcon c = GetParam();
    StartWithAccount();
    // The sprite library: every address asked for gives a sprite of that name.
    game::UserDataServices::Installed().LoadSprite =
        [](const std::string& uri, std::function<void(std::shared_ptr<engine::Sprite>)> callback) {
            callback(engine::Sprite::Create(uri, 64, 64));
        };
    if (*c.change) {
        ASSERT_TRUE(game::DatabaseAccess::ExecuteNonQuery(c.change));
    }
    OpenHome();
    ASSERT_TRUE(run->RunUntil([this] { return InFront() == "calendar" && Idle(); }));
    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntil([this] { return InFront().rfind("single: ", 0) == 0; }, {60}));
    auto* manager = game::MessageBoxManager::Instance();
    auto* box = dynamic_cast<game::MessageBoxSingleLoginBonus*>(
        manager->GetMessageBoxAtIndex(manager->ActiveMessageBoxCount() - 1));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Message(), "ようこそ！はじめてのログインボーナスです");
    const auto& sprite = box->rewardIconImage->sprite;
    EXPECT_EQ(sprite ? sprite->name : std::string(), c.icon);
}

INSTANTIATE_TEST_SUITE_P(
    Types, SingleBonusIcons,
    ::testing::Values(
        SingleBonusIcon{"FreeGem", "", "Icon_Gem_01"},
        SingleBonusIcon{"Experience", "UPDATE RewardContent SET content_type = 3 WHERE id = 33", "Icon_Experience_01"},
        SingleBonusIcon{"FirstByPriority", "UPDATE RewardContent SET priority = 0 WHERE id = 34",
                        "assetbundle:///Items/item_021/item_021"},
        SingleBonusIcon{"Follower", "UPDATE RewardContent SET content_type = 1, content_id = 10 WHERE id = 33",
                        "assetbundle:///Thumbnails/Normal/Character_00010_Thumbnail/Character_00010_Thumbnail"},
        SingleBonusIcon{"UnknownFollower", "UPDATE RewardContent SET content_type = 1, content_id = 9999 WHERE id = 33", ""},
        SingleBonusIcon{"PayGem", "UPDATE RewardContent SET content_type = 5 WHERE id = 33", ""},
        SingleBonusIcon{"Facility", "UPDATE RewardContent SET content_type = 6, content_id = 1 WHERE id = 33", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct CheckedEntry {
    const char* button;
    const char* screen;
    const char* endpoint;
};

class HomeEntryChecks : public HomeScreenTest, public ::testing::WithParamInterface<CheckedEntry> {};

// The gacha and the shop open after their maintenance request has been answered; a maintenance keeps
// the player at home.
TEST_P(HomeEntryChecks, TheScreenOpensOnlyAfterItsCheckOverTheWire) {
    const CheckedEntry entry = GetParam();
    StartWithAccount();
    SetNetwork(false);  // no login chain in the way
    OpenHome();
    SetNetwork(true);
    server->Admin("POST", "/faults", ojson{{"path", std::string("/api") + entry.endpoint}, {"response_code", 11},
                                           {"error_message", "15:00まで"}, {"count", 1}});
    ASSERT_TRUE(run->Press(std::string("Home/") + entry.button));
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }));
    EXPECT_EQ(test_support::OpenBoxes(), (std::vector<BoxView>{{"ガチャとショップはメンテナンス中です。\n15:00まで", {"OK"}}}));
    ASSERT_TRUE(run->Press("OK"));
    run->Step(10);
    EXPECT_EQ(run->Screens(), std::vector<std::string>{"Home"});

    ASSERT_TRUE(run->Press(std::string("Home/") + entry.button));
    ASSERT_TRUE(run->RunUntil([&] { return run->Screens().back() == entry.screen && run->Settled(); }));
    EXPECT_EQ(Requests(std::string("/api") + entry.endpoint).size(), 2u);
    EXPECT_TRUE(run->Screens(1).empty()) << "the room goes with the home";
}

INSTANTIATE_TEST_SUITE_P(Entries, HomeEntryChecks,
                         ::testing::Values(CheckedEntry{"GachaButton", "Gacha", "/gacha/maintenance"},
                                           CheckedEntry{"ShopButton", "Shop", "/shop/maintenance"}),
                         [](const auto& info) { return std::string(info.param.screen); });

// The update button stands while the stored master data or asset bundles are older than the
// server's latest, and goes when they are not.
TEST_F(HomeScreenTest, TheUpdateButtonShowsExactlyWhileAVersionIsBehind) {
    StartWithAccount();
    using game::Prefs;
    namespace keys = game::PrefsKeys;
    // What the server named latest in its answers so far, stored as downloaded.
    const int master = game::DataUpdateValidator::LatestMasterDataBundleVersionCode;
    const int assets = game::DataUpdateValidator::LatestAssetBundleVersionCode;
    Prefs::Set(keys::MasterDataBundleVersionCode, master);
    Prefs::Set(keys::AssetBundleVersionCode, assets);
    SetNetwork(false);
    OpenHome();
    ASSERT_FALSE(game::DataUpdateValidator::IsClientDff());
    EXPECT_EQ(run->driver.Find("Home/UpdateButton"), nullptr) << "all versions current";

    struct Stored {
        const char* name;
        int master, assets;
        bool shown;
    };
    for (const Stored& stored : {Stored{"master data behind", master - 1, assets, true},
                                 Stored{"asset bundles behind", master, assets - 1, true},
                                 Stored{"both current again", master, assets, false}}) {
        Prefs::Set(keys::MasterDataBundleVersionCode, stored.master);
        Prefs::Set(keys::AssetBundleVersionCode, stored.assets);
        LeaveAndComeBack();
        EXPECT_EQ(run->driver.Find("Home/UpdateButton") != nullptr, stored.shown) << stored.name;
    }
}

// The update button asks the server what is to be downloaded and offers it; putting it off shows the
// home again as the versions stand then.
TEST_F(HomeScreenTest, PuttingTheUpdateOffRefreshesTheHome) {
    StartWithAccount();
    using game::Prefs;
    namespace keys = game::PrefsKeys;
    const int assets = game::DataUpdateValidator::LatestAssetBundleVersionCode;
    Prefs::Set(keys::MasterDataBundleVersionCode, game::DataUpdateValidator::LatestMasterDataBundleVersionCode);
    Prefs::Set(keys::AssetBundleVersionCode, assets);
    // Newer bundles that need not be taken, learnt from the answers of the day's login chain.
    server->Admin("POST", "/versions", ojson{{"latest_asset_bundle_version_code", assets + 1}});
    OpenHome();
    ASSERT_FALSE(CloseEverythingInTurn().empty());
    ASSERT_TRUE(game::DataUpdateValidator::IsAssetBundleDiff());
    LeaveAndComeBack();
    ASSERT_TRUE(run->Press("Home/UpdateButton"));
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }));
    ASSERT_EQ(test_support::OpenBoxes().size(), 1u);
    EXPECT_EQ(test_support::OpenBoxes()[0].buttons,
              (std::vector<std::string>{game::DataUpdateValidator::LaterButton, game::DataUpdateValidator::StartButton}));
    EXPECT_EQ(Requests("/api/asset_bundle/difference").size(), 1u);

    // The bundles caught up meanwhile: once the download is put off the button goes.
    Prefs::Set(keys::AssetBundleVersionCode, assets + 1);
    ASSERT_TRUE(run->Press(game::DataUpdateValidator::LaterButton));
    run->Step(5);
    EXPECT_TRUE(test_support::OpenBoxes().empty());
    EXPECT_EQ(run->driver.Find("Home/UpdateButton"), nullptr);
    EXPECT_EQ(run->Screens(), std::vector<std::string>{"Home"});
}

// While the home is up its music plays and a second finger is not seen; leaving gives the other
// screens their multi-touch back.
TEST_F(HomeScreenTest, TheHomePlaysItsMusicAndTakesOneFingerWhileItIsUp) {
    StartWithAccount();
    auto* music = run->engine.Get<engine::Resources>().Load<game::AudioRequest>("resources:///AudioRequests/BGM_003/BGM_003");
    ASSERT_NE(music, nullptr);
    run->audio->AddRequest(*music);
    auto& input = run->engine.Get<engine::Input>();
    ASSERT_TRUE(input.multiTouchEnabled());
    SetNetwork(false);
    OpenHome();
    EXPECT_TRUE(run->audio->IsPlaying("BGM_003"));
    EXPECT_FALSE(input.multiTouchEnabled());

    ASSERT_TRUE(run->Press("Home/ManagementButton"));
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens().back() == "Management" && run->Settled(); }));
    EXPECT_TRUE(input.multiTouchEnabled());
    run->stacker->Pop(2);
    ASSERT_TRUE(run->RunUntil([this] { return run->Screens() == std::vector<std::string>{"Home"} && run->Settled(); }));
    EXPECT_FALSE(input.multiTouchEnabled());
}

TEST_F(HomeScreenTest, TheRankAndTheBackKeyQuitBox) {
    StartWithAccount();
    SetNetwork(false);
    OpenHome();
    auto* rank = run->driver.Find("Home/Rank/Label");
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->GetComponent<engine::Text>()->text, std::to_string(game::UserPlayingStatus::Shared()->rank));
    run->driver.PressBackKey();
    run->Step();
    EXPECT_EQ(test_support::OpenBoxes(),
              (std::vector<BoxView>{{game::MainSceneController::QuitMessage,
                                     {game::MainSceneController::QuitYes, game::MainSceneController::QuitNo}}}));
}

}  // namespace
}  // namespace home_screen_tests
