// The home drawer over the test server: opening, changing and closing in order, the guard and the back
// key, the tabs that need the network while offline, the inbox badge from the stored list answer, the
// load that waits for the inbox list, and the social page's embedded web view.
#include "HomeDrawerTestSupport.h"

#include "data/ContentType.h"
#include "data/Prefs.h"
#include "engine/Screen.h"
#include "engine/Tween.h"

namespace home_screen_tests {
namespace {

using game::HomeTabType;
using Steps = std::vector<std::string>;

TEST_F(HomeDrawerTest, ATabOpensTheDrawerAnotherSwapsTheWindowAndTheOpenTabClosesIt) {
    StartWithAccount();
    OpenHomeWithDrawer();
    RecordMissionWindow();
    EXPECT_FALSE(GuardShown());

    ASSERT_TRUE(TapTab(HomeTabType::Mission));
    EXPECT_EQ(missionSteps, Steps{"Init"}) << "the window fills before the slide";
    EXPECT_TRUE(GuardShown());
    EXPECT_TRUE(Sliding());
    ASSERT_TRUE(run->RunUntil([this] { return RestsOpenOn(HomeTabType::Mission); }, {120}));
    EXPECT_EQ(missionSteps, (Steps{"Init", "OpenCompelte"}));

    ASSERT_TRUE(TapTab(HomeTabType::SocialPage));
    EXPECT_EQ(missionSteps, (Steps{"Init", "OpenCompelte", "ChangeFinish"}));
    EXPECT_TRUE(RestsOpenOn(HomeTabType::SocialPage)) << "a tab change swaps at once, without a slide";
    EXPECT_EQ(TabsOn(), (std::vector<bool>{false, false, true}));

    // Back to the missions within the same opening: its window was filled already.
    ASSERT_TRUE(TapTab(HomeTabType::Mission));
    EXPECT_EQ(missionSteps, (Steps{"Init", "OpenCompelte", "ChangeFinish", "ChangeInit"}));

    missionSteps.clear();
    ASSERT_TRUE(TapTab(HomeTabType::Mission));
    EXPECT_EQ(missionSteps, Steps{"FinishPrev"}) << "the close begins before its slide";
    EXPECT_TRUE(Sliding());
    ASSERT_TRUE(run->RunUntil([this] { return RestsClosed(); }, {120}));
    EXPECT_EQ(missionSteps, (Steps{"FinishPrev", "FinishComplete"}));
    EXPECT_FALSE(GuardShown());
    EXPECT_FALSE(run->driver.Find("HomeDrawer/Drawer/RecordingWindow")) << "the window is hidden";

    // The next opening fills the window again.
    missionSteps.clear();
    ASSERT_TRUE(TapTab(HomeTabType::Mission));
    EXPECT_EQ(missionSteps, Steps{"Init"});
}

// Across two windows: the one swapped out keeps its filling for a change back, only the window shown
// at the close is emptied, and every window hears the end of the close.
TEST_F(HomeDrawerTest, AWindowSwappedOutKeepsItsFillingAndOnlyTheShownOneIsEmptiedAtTheClose) {
    StartWithAccount();
    OpenHomeWithDrawer();
    RecordInboxAndMissionWindows();

    ASSERT_TRUE(TapTab(HomeTabType::Inbox));
    ASSERT_TRUE(run->RunUntil([this] { return RestsOpenOn(HomeTabType::Inbox); }, {120}));
    ASSERT_TRUE(TapTab(HomeTabType::Mission));
    ASSERT_TRUE(TapTab(HomeTabType::Inbox));
    EXPECT_EQ(missionSteps, (Steps{"Inbox:Init", "Inbox:OpenCompelte", "Inbox:ChangeFinish", "Mission:Init", "Mission:ChangeInit",
                                   "Mission:ChangeFinish", "Inbox:ChangeInit"}));

    missionSteps.clear();
    ASSERT_TRUE(TapTab(HomeTabType::Inbox));
    ASSERT_TRUE(run->RunUntil([this] { return RestsClosed(); }, {120}));
    EXPECT_EQ(missionSteps, (Steps{"Inbox:FinishPrev", "Inbox:FinishComplete", "Mission:FinishComplete"}));

    // Opened on the inbox again, a change to the missions finds their window still filled; closed
    // from the missions, their window is emptied for the next change to them.
    for (const Steps& change : {Steps{"Inbox:ChangeFinish", "Mission:ChangeInit"},
                                Steps{"Inbox:ChangeFinish", "Mission:Init", "Mission:ChangeInit"}}) {
        missionSteps.clear();
        ASSERT_TRUE(TapTab(HomeTabType::Inbox));
        ASSERT_TRUE(run->RunUntil([this] { return RestsOpenOn(HomeTabType::Inbox); }, {120}));
        ASSERT_TRUE(TapTab(HomeTabType::Mission));
        Steps expected{"Inbox:Init", "Inbox:OpenCompelte"};
        expected.insert(expected.end(), change.begin(), change.end());
        EXPECT_EQ(missionSteps, expected);
        ASSERT_TRUE(TapTab(HomeTabType::Mission));
        ASSERT_TRUE(run->RunUntil([this] { return RestsClosed(); }, {120}));
    }
}

TEST_F(HomeDrawerTest, ATapBesideTheDrawerAndTheBackKeyCloseItAndTheBackKeyThenReachesTheHome) {
    StartWithAccount();
    OpenHomeWithDrawer();
    RecordMissionWindow();

    ASSERT_TRUE(TapTab(HomeTabType::Mission));
    ASSERT_TRUE(run->RunUntil([this] { return RestsOpenOn(HomeTabType::Mission); }, {120}));
    // The guard covers the screen behind the drawer: a tap at the right edge meets it.
    run->driver.Tap({engine::Screen::width() - 20.0f, engine::Screen::height() / 2.0f});
    run->Step();
    ASSERT_TRUE(run->RunUntil([this] { return RestsClosed(); }, {120}));
    EXPECT_EQ(TabsOn(), (std::vector<bool>{false, false, false}));

    ASSERT_TRUE(TapTab(HomeTabType::Mission));
    ASSERT_TRUE(run->RunUntil([this] { return RestsOpenOn(HomeTabType::Mission); }, {120}));
    run->driver.PressBackKey();
    run->Step(2);
    EXPECT_TRUE(test_support::OpenBoxes().empty()) << "the drawer takes the key";
    ASSERT_TRUE(run->RunUntil([this] { return RestsClosed(); }, {120}));

    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {60}))
        << "with the drawer closed the key reaches the home's quit question";
}

TEST_F(HomeDrawerTest, OfflineTheInboxAndSocialTabsWarnAndGoBackToThePreviousTab) {
    StartWithAccount();
    OpenHomeWithDrawer();
    RecordMissionWindow();
    SetNetwork(false);

    for (HomeTabType type : {HomeTabType::Inbox, HomeTabType::SocialPage}) {
        SCOPED_TRACE(static_cast<int>(type));
        ASSERT_TRUE(TapTab(type));
        EXPECT_EQ(test_support::OpenBoxes(), (std::vector<BoxView>{{"ネットワークに接続されていません。", {"OK"}}}));
        EXPECT_EQ(TabsOn(), (std::vector<bool>{false, false, false})) << "with the drawer closed no tab stays on";
        ASSERT_TRUE(run->Press("OK"));
        run->Step(30);
        EXPECT_TRUE(RestsClosed());
        EXPECT_FALSE(GuardShown());
    }

    ASSERT_TRUE(TapTab(HomeTabType::Mission));
    ASSERT_TRUE(run->RunUntil([this] { return RestsOpenOn(HomeTabType::Mission); }, {120})) << "the missions need no network";
    for (HomeTabType type : {HomeTabType::Inbox, HomeTabType::SocialPage}) {
        SCOPED_TRACE(static_cast<int>(type));
        missionSteps.clear();
        ASSERT_TRUE(TapTab(type));
        EXPECT_EQ(test_support::OpenBoxes(), (std::vector<BoxView>{{"ネットワークに接続されていません。", {"OK"}}}));
        EXPECT_EQ(TabsOn(), (std::vector<bool>{false, true, false})) << "the mission tab is selected again";
        EXPECT_EQ(missionSteps, (Steps{"ChangeFinish", "ChangeInit"})) << "its window is changed to itself";
        ASSERT_TRUE(run->Press("OK"));
        run->Step(30);
        EXPECT_TRUE(RestsOpenOn(HomeTabType::Mission));
    }
}

// A tab tapped while the drawer slides shut (the open tab tapped twice, or another tab): the close ends
// on the window it began with, and the drawer then opens on the tab that is on; offline, a network tab
// tapped then warns and stays off, and the drawer comes to rest closed with no tab on.
TEST_F(HomeDrawerTest, ATabTappedWhileTheDrawerSlidesShutOpensItOnceTheCloseHasEnded) {
    StartWithAccount();
    OpenHomeWithDrawer();
    RecordInboxAndMissionWindows();
    struct Case {
        const char* name;
        HomeTabType tapped;
        bool online;
        Steps afterClose;  // once the close slide has ended
        std::vector<bool> tabsOn;
    };
    const Steps closed{"Mission:FinishPrev", "Inbox:FinishComplete", "Mission:FinishComplete"};
    auto then = [&closed](Steps more) {
        Steps all = closed;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    for (const Case& c : {Case{"the open tab again", HomeTabType::Mission, true, then({"Mission:Init", "Mission:OpenCompelte"}), {false, true, false}},
                          Case{"another tab", HomeTabType::Inbox, true, then({"Inbox:Init", "Inbox:OpenCompelte"}), {true, false, false}},
                          Case{"a network tab offline", HomeTabType::Inbox, false, closed, {false, false, false}}}) {
        SCOPED_TRACE(c.name);
        SetNetwork(true);
        ASSERT_TRUE(TapTab(HomeTabType::Mission));
        ASSERT_TRUE(run->RunUntil([this] { return RestsOpenOn(HomeTabType::Mission); }, {120}));
        SetNetwork(c.online);
        missionSteps.clear();
        // On a fast display the tab that slides in under the finger holds still enough for a tap near
        // the end of the slide.
        const float frameTime = run->driver.frameTime;
        run->driver.frameTime = 1.0f / 120;
        ASSERT_TRUE(TapTab(HomeTabType::Mission));
        ASSERT_TRUE(Sliding());
        run->Step(static_cast<int>(0.8f * game::HomeDrawerScene::SlideSeconds * 120) - 3);
        ASSERT_TRUE(TapTab(c.tapped));
        run->driver.frameTime = frameTime;
        ASSERT_TRUE(Sliding()) << "tapped while the drawer slides shut";
        EXPECT_EQ(missionSteps, Steps{"Mission:FinishPrev"}) << "the windows stay as they are while it slides";
        EXPECT_EQ(TabsOn(), c.tabsOn);
        if (c.online) {
            ASSERT_TRUE(run->RunUntil([this, &c] { return RestsOpenOn(c.tapped); }, {120}));
            EXPECT_TRUE(GuardShown());
        } else {
            EXPECT_EQ(test_support::OpenBoxes(), (std::vector<BoxView>{{"ネットワークに接続されていません。", {"OK"}}}));
            ASSERT_TRUE(run->Press("OK"));
            ASSERT_TRUE(run->RunUntil([this] { return RestsClosed(); }, {120}));
            run->Step(30);
            EXPECT_TRUE(RestsClosed());
            EXPECT_FALSE(GuardShown());
        }
        EXPECT_EQ(missionSteps, c.afterClose);
        EXPECT_EQ(TabsOn(), c.tabsOn);

        // From there the drawer goes on as usual: a tap on the tab that is on closes it.
        if (c.online) {
            ASSERT_TRUE(TapTab(c.tapped));
        }
        ASSERT_TRUE(run->RunUntil([this] { return RestsClosed(); }, {120}));
        EXPECT_EQ(TabsOn(), (std::vector<bool>{false, false, false}));
    }
}

// A tap beside the drawer while it still slides open (the tab's second tap lands on the guard once the
// tab has moved on): the drawer turns and slides shut from where it is, and the social page, whose
// window is closing, opens no web view.
TEST_F(HomeDrawerTest, ATapBesideTheDrawerWhileItSlidesOpenTurnsItWithoutOpeningTheSocialPage) {
    StartWithAccount();
    OpenHomeWithDrawer();
    game::WebViewController* web = Drawer()->socialPageWindow->socialPageWebView.Get();
    engine::RectTransform* drawer = run->driver.Find("HomeDrawer/Drawer")->rectTransform();

    ASSERT_TRUE(TapTab(HomeTabType::SocialPage));
    ASSERT_TRUE(Sliding());
    ASSERT_TRUE(GuardShown());
    run->driver.Tap({engine::Screen::width() - 20.0f, engine::Screen::height() / 2.0f});
    ASSERT_TRUE(Sliding()) << "tapped while the drawer slides open";
    float x = drawer->anchoredPosition.x;
    ASSERT_GT(x, 0);
    for (int frame = 0; frame < 120 && Tabs()->IsDrawerOpen(); ++frame) {
        run->Step();
        EXPECT_FALSE(web->webView) << "no web view for a drawer that slides shut";
        EXPECT_LE(drawer->anchoredPosition.x, x) << "the drawer only goes back";
        x = drawer->anchoredPosition.x;
        if (HasFailure()) break;
    }
    ASSERT_TRUE(run->RunUntil([this] { return RestsClosed(); }, {120}));
    EXPECT_EQ(drawer->anchoredPosition.x, 0);
    EXPECT_FALSE(web->webView);
    EXPECT_FALSE(web->Data()) << "the page was never asked for";
}

// Going back from a network tab to a network tab that was open: the tab open before is selected again
// without a second warning, so the drawer does not stay open with no tab on.
TEST_F(HomeDrawerTest, OfflineASecondNetworkTabGoesBackToTheOpenNetworkTab) {
    StartWithAccount();
    OpenHomeWithDrawer();
    ASSERT_TRUE(TapTab(HomeTabType::SocialPage));
    ASSERT_TRUE(run->RunUntil([this] { return RestsOpenOn(HomeTabType::SocialPage); }, {120}));
    SetNetwork(false);

    ASSERT_TRUE(TapTab(HomeTabType::Inbox));
    EXPECT_EQ(test_support::OpenBoxes().size(), 1u) << "one warning";
    EXPECT_EQ(TabsOn(), (std::vector<bool>{false, false, true}));
    ASSERT_TRUE(run->Press("OK"));
    run->Step(30);
    EXPECT_TRUE(RestsOpenOn(HomeTabType::SocialPage));

    // The drawer still closes from its open tab.
    ASSERT_TRUE(TapTab(HomeTabType::SocialPage));
    EXPECT_TRUE(run->RunUntil([this] { return RestsClosed(); }, {120}));
}

TEST_F(HomeDrawerTest, TheSocialPageLoadsOnceTheDrawerRestsAndIsRemovedBeforeItSlidesShut) {
    StartWithAccount();
    OpenHomeWithDrawer();
    game::WebViewController* web = Drawer()->socialPageWindow->socialPageWebView.Get();

    ASSERT_TRUE(TapTab(HomeTabType::SocialPage));
    EXPECT_FALSE(web->webView) << "no web view while the drawer slides";
    ASSERT_TRUE(web->loadingIcon);
    EXPECT_TRUE(web->loadingIcon->IsPlay()) << "the loading icon turns while it slides";
    ASSERT_TRUE(run->RunUntil([this] { return RestsOpenOn(HomeTabType::SocialPage); }, {120}));
    run->Step();
    ASSERT_TRUE(web->Data());
    EXPECT_EQ(web->Data()->Url, "https://web.example.test/twitter.html");
    EXPECT_TRUE(web->Data()->IsForceBrowserOpen);
    EXPECT_TRUE(web->webView);

    ASSERT_TRUE(TapTab(HomeTabType::SocialPage));
    EXPECT_TRUE(Sliding());
    EXPECT_FALSE(web->webView) << "removed before the close slide";
    ASSERT_TRUE(run->RunUntil([this] { return RestsClosed(); }, {120}));

    // Changed to from another tab, the page opens at once; changing away removes it.
    ASSERT_TRUE(TapTab(HomeTabType::Mission));
    ASSERT_TRUE(run->RunUntil([this] { return RestsOpenOn(HomeTabType::Mission); }, {120}));
    ASSERT_TRUE(TapTab(HomeTabType::SocialPage));
    EXPECT_TRUE(web->webView);
    ASSERT_TRUE(TapTab(HomeTabType::Mission));
    EXPECT_FALSE(web->webView);
}

TEST_F(HomeDrawerTest, TheInboxBadgeFollowsTheLastListAnswer) {
    StartWithAccount();
    OpenHomeWithDrawer();
    EXPECT_FALSE(BadgeShown(HomeTabType::Inbox)) << "a new account has no presents";
    EXPECT_TRUE(game::Prefs::HasKey(game::PrefsKeys::ExistsInboxNotification.Name));
    EXPECT_FALSE(game::Prefs::Get(game::PrefsKeys::ExistsInboxNotification));
    EXPECT_EQ(Requests("/api/user/inbox_present/list").size(), 1u);
}

// Over several loads: the badge (with its text) shows what the list said at the last load with network;
// receiving presents leaves the stored answer alone; a load without network asks nothing and keeps it.
TEST_F(HomeDrawerTest, TheInboxBadgeIsTheStoredAnswerOfTheLastLoadWithNetwork) {
    StartWithAccount();
    OpenHomeWithDrawer();
    ASSERT_FALSE(BadgeShown(HomeTabType::Inbox));
    Give(ojson::array({{{"content_type", static_cast<int>(game::ContentType::FreeGem)}, {"quantity", 10}}}));
    auto reload = [this] {
        LeaveAndComeBack();
        return run->RunUntil([this] {
            return run->Screens(4) == std::vector<std::string>{"HomeDrawer"} && Drawer() && !Drawer()->IsInboxListApiWait() &&
                   run->Settled() && Idle();
        });
    };
    auto stored = [] {
        return game::Prefs::HasKey(game::PrefsKeys::ExistsInboxNotification.Name) &&
               game::Prefs::Get(game::PrefsKeys::ExistsInboxNotification);
    };

    ASSERT_TRUE(reload());
    EXPECT_TRUE(stored());
    EXPECT_TRUE(BadgeShown(HomeTabType::Inbox)) << "the list at this load has a present";
    EXPECT_EQ(Tabs()->tabList[0]->gameObject()->GetComponent<game::HomeDrawerTab>()->badgeLbl->text, "NEW");

    // The inbox opens (its badge goes) and everything is received: the stored answer stays.
    ASSERT_TRUE(TapTab(HomeTabType::Inbox));
    ASSERT_TRUE(run->RunUntil([this] { return RestsOpenOn(HomeTabType::Inbox) && Idle(); }, {240}));
    EXPECT_FALSE(BadgeShown(HomeTabType::Inbox));
    ASSERT_TRUE(run->Press("HomeDrawer/Drawer/InboxWindow/AllReceiveButton"));
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    ASSERT_TRUE(run->Press("OK"));
    ASSERT_TRUE(run->RunUntil([this] { return Idle() && test_support::OpenBoxes().empty(); }, {240}));
    EXPECT_TRUE(stored()) << "receiving does not rewrite the stored answer";
    ASSERT_TRUE(TapTab(HomeTabType::Inbox));
    ASSERT_TRUE(run->RunUntil([this] { return RestsClosed(); }, {120}));

    // Without network the load asks nothing and the badge shows the stored answer.
    const size_t lists = Requests("/api/user/inbox_present/list").size();
    SetNetwork(false);
    ASSERT_TRUE(reload());
    EXPECT_EQ(Requests("/api/user/inbox_present/list").size(), lists);
    EXPECT_TRUE(BadgeShown(HomeTabType::Inbox));

    SetNetwork(true);
    ASSERT_TRUE(reload());
    EXPECT_EQ(Requests("/api/user/inbox_present/list").size(), lists + 1);
    EXPECT_FALSE(stored());
    EXPECT_FALSE(BadgeShown(HomeTabType::Inbox)) << "the inbox is empty now";
}

// A list request that fails at the load holds the drawer's load until a retry goes through; only then
// is the answer stored and the badge set.
TEST_F(HomeDrawerTest, TheDrawersLoadWaitsUntilTheInboxListHasGoneThrough) {
    StartWithAccount();
    Give(ojson::array({{{"content_type", static_cast<int>(game::ContentType::FreeGem)}, {"quantity", 10}}}));
    server->Admin("POST", "/faults", ojson{{"path", "/api/user/inbox_present/list"}, {"http_status", 500}});
    game::HomeDrawerScene::Register();
    game::UserPlayingStatus::Login(game::RealTime::Now());
    run->stacker->PopAndPush("Home");
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }));
    ASSERT_EQ(test_support::OpenBoxes().size(), 1u);
    EXPECT_EQ(test_support::OpenBoxes()[0].buttons, (std::vector<std::string>{"タイトル", "リトライ", "問い合わせ"}));
    run->Step(30);
    ASSERT_TRUE(Drawer());
    EXPECT_TRUE(Drawer()->IsInboxListApiWait()) << "the load waits";
    EXPECT_FALSE(game::Prefs::HasKey(game::PrefsKeys::ExistsInboxNotification.Name));

    ASSERT_TRUE(run->Press("リトライ"));
    ASSERT_TRUE(run->RunUntil([this] { return Drawer() && !Drawer()->IsInboxListApiWait() && run->Settled() && Idle(); }));
    EXPECT_EQ(Requests("/api/user/inbox_present/list").size(), 2u);
    EXPECT_TRUE(game::Prefs::Get(game::PrefsKeys::ExistsInboxNotification));
    EXPECT_TRUE(BadgeShown(HomeTabType::Inbox));
    ASSERT_TRUE(TapTab(HomeTabType::Inbox));
    EXPECT_TRUE(run->RunUntil([this] { return RestsOpenOn(HomeTabType::Inbox); }, {120})) << "the drawer works after its load";
}

}  // namespace
}  // namespace home_screen_tests
