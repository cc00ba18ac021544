// The drawer's mission tab over the test server, on the sample missions: the groups and texts of the
// rows, the how-to page the first time only, receiving a cleared mission over the wire with its
// reward landing (gems, experience, a level-limit raiser), the server's already-received answer, a
// term that ends while the tab is open, a tap without network, and the home's login counting.
#include "screens/home/HomeDrawerTestSupport.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "data/ContentHelper.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseDate.h"
#include "data/FollowerRules.h"
#include "data/Prefs.h"
#include "data/UserDataServices.h"
#include "data/UserTables.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/RealTime.h"
#include "net/APIManager.h"
#include "net/Endpoints.h"
#include "screens/missions/MissionCellView.h"
#include "screens/missions/MissionManager.h"
#include "screens/missions/MissionWindow.h"

namespace home_screen_tests {
namespace {

using game::HomeTabType;
using game::MissionManager;

class MissionWindowTest : public HomeDrawerTest {
protected:
    void TearDown() override {
        HomeDrawerTest::TearDown();
        MissionManager::Reset();
        game::UserDataServices::Installed().LoadSprite = {};
    }

    // The account's home with the drawer and the mission window; the missions initialised and the
    // day's login counted, so that the daily login mission (1) is cleared. Mission 10 (a total of
    // stage clears with no target) is cleared by the first pass.
    // `editMissions` changes the local master data before the missions are first read.
    void StartWithMissions(const std::function<void()>& editMissions = {}) {
        StartWithAccount();
        game::HomeServices::Installed().BuildMissionWindow = [](engine::GameObject* drawer) -> game::BaseDrawerView* {
            return game::MissionWindow::Build(drawer);
        };
        MissionManager::Reset();
        // The daily login mission sorts last by its number, but a cleared mission with an end still
        // comes before a cleared one without.
        game::DatabaseAccess::ExecuteNonQuery("UPDATE \"Mission\" SET sort_order = 100 WHERE id = 1");
        if (editMissions) editMissions();
        game::HomeServices::Installed().ExistsMissionNotification = &MissionManager::ExistsNotification;
        MissionManager::Initialize();
        MissionManager::ProgressForLogin();
        OpenHomeWithDrawer();
    }

    game::MissionWindow* Window() { return static_cast<game::MissionWindow*>(Drawer()->missionWindow.Get()); }
    engine::RecyclingScroller* List() { return Window()->scroller.Get(); }

    void OpenMissions() {
        ASSERT_TRUE(TapTab(HomeTabType::Mission));
        ASSERT_TRUE(run->RunUntil([this] { return RestsOpenOn(HomeTabType::Mission) && Idle(); }, {240}));
        run->Step(2);
    }
    void CloseHowToPage() {
        ASSERT_TRUE(run->RunUntil([this] { return WebView() && WebView()->CurrentMessageBox(); }, {240}));
        run->Step(30);
        run->driver.PressBackKey();
        ASSERT_TRUE(run->RunUntil([this] { return !WebView()->CurrentMessageBox(); }, {240}));
        run->Step(2);
    }

    game::MissionCellView* CellOf(int dataIndex) {
        List()->JumpTo(dataIndex);
        run->Step();
        for (engine::RecyclingScrollerCell* cell : List()->ActiveCells())
            if (cell->dataIndex() == dataIndex) return static_cast<game::MissionCellView*>(cell);
        return nullptr;
    }
    int IndexOf(int missionId) {
        const auto& rows = Window()->Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].MissionId == missionId) return static_cast<int>(i);
        return -1;
    }
    std::vector<int> Order() {
        std::vector<int> ids;
        for (const auto& row : Window()->Rows()) ids.push_back(row.MissionId);
        return ids;
    }
    static bool Shown(const engine::Component* part) { return part && part->gameObject()->activeSelf(); }
    static bool Shown(const engine::GameObject* part) { return part && part->activeSelf(); }
    static int FreeGems() { return game::UserPlayingStatus::Shared()->free_gem; }
    static int ItemCount(int itemId) {
        for (const auto& row : game::DatabaseAccess::SelectFrom<game::UserItem>().ToList())
            if (row.item_id == itemId) return row.quantity;
        return 0;
    }
    static std::optional<game::UserMission> LocalRow(int missionId) {
        for (const auto& row : game::DatabaseAccess::SelectFrom<game::UserMission>().ToList())
            if (row.mission_id == missionId) return row;
        return std::nullopt;
    }
    // Taps the receive button of that mission's row.
    void TapReceive(int missionId) {
        const int index = IndexOf(missionId);
        ASSERT_GE(index, 0) << missionId;
        game::MissionCellView* cell = CellOf(index);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(Shown(cell->completeButton.Get()));
        ASSERT_TRUE(run->driver.Press(cell->completeButton->gameObject()));
    }
};

TEST_F(MissionWindowTest, RowsComeInTheirGroupsWithTheirTextsAndTheHowToPageOpensOnlyTheFirstTime) {
    StartWithMissions();
    ASSERT_TRUE(MissionManager::ExistsNotification());
    EXPECT_TRUE(BadgeShown(HomeTabType::Mission));
    OpenMissions();
    ASSERT_TRUE(WebView() && WebView()->CurrentMessageBox()) << "the how-to page opens the first time";
    EXPECT_EQ(WebView()->CurrentMessageBox()->webViewData->Url, game::WebViewURL::MissionHowToPlay());
    CloseHowToPage();
    EXPECT_FALSE(BadgeShown(HomeTabType::Mission));
    EXPECT_FALSE(MissionManager::ExistsNotification());

    const std::vector<int> order = Order();
    ASSERT_GE(order.size(), 4u);
    // Cleared with an end (the daily login), then cleared without end, then the open ones with an end
    // (dailies and weeklies by sort order), then the open ones without.
    // (The sample account's rank already clears the rank mission 7.)
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 7);
    EXPECT_EQ(order[2], 10);
    EXPECT_LT(IndexOf(10), IndexOf(2));
    EXPECT_LT(IndexOf(2), IndexOf(3));
    EXPECT_LT(IndexOf(3), IndexOf(5));
    EXPECT_LT(IndexOf(5), IndexOf(9));
    EXPECT_LT(IndexOf(9), IndexOf(12));

    struct RowCase {
        int missionId;
        bool clear, daily, weekly, remain;
        std::string progress;  // empty: the label is hidden
        float bar;
        std::string reward;
        bool pictograph;
    };
    const std::string gem = game::ContentHelper::GetContentTypeData(game::ContentType::FreeGem, 0).ContentName.value_or("");
    const std::string gemCounter =
        game::ContentHelper::GetContentTypeData(game::ContentType::FreeGem, 0).ContentCountName.value_or("");
    const std::string exp = game::ContentHelper::GetContentTypeData(game::ContentType::Experience, 0).ContentName.value_or("");
    const std::string expCounter =
        game::ContentHelper::GetContentTypeData(game::ContentType::Experience, 0).ContentCountName.value_or("");
    const auto item = game::ContentHelper::GetContentTypeData(game::ContentType::Item, 21);
    const std::vector<RowCase> cases = {
        {1, true, true, false, true, "", 1.0f, gem + "10" + gemCounter, true},
        {10, true, false, false, false, "", 1.0f, gem + "100" + gemCounter, true},
        // A target of 0 (no count given in the master data): full bar, no label.
        {2, false, true, false, true, "", 1.0f, exp + expCounter + "300", true},
        {3, false, true, false, true, "0/50", 0.0f, gem + "10" + gemCounter, true},
        {4, false, true, false, true, "1/3", 1.0f / 3, gem + "50" + gemCounter, true},
        {5, false, false, true, true, "", 1.0f, item.ContentName.value_or("") + "1" + item.ContentCountName.value_or(""), false},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.missionId);
        game::MissionCellView* cell = CellOf(IndexOf(c.missionId));
        ASSERT_TRUE(cell);
        EXPECT_EQ(Shown(cell->completeButton.Get()), c.clear);
        EXPECT_EQ(Shown(cell->completeCellSelect.Get()), c.clear);
        EXPECT_EQ(Shown(cell->dailyLblObject.Get()), c.daily);
        EXPECT_EQ(Shown(cell->weeklyLblObject.Get()), c.weekly);
        EXPECT_EQ(Shown(cell->remainPeriodLbl.Get()), c.remain);
        EXPECT_EQ(Shown(cell->progressLbl.Get()), !c.progress.empty());
        if (!c.progress.empty()) {
            EXPECT_EQ(cell->progressLbl->text, c.progress);
        }
        EXPECT_FLOAT_EQ(cell->progressSlider->value(), c.bar);
        EXPECT_EQ(cell->rewardNameLbl->text, c.reward);
        EXPECT_EQ(Shown(cell->pictographImg.Get()), c.pictograph) << "gems and experience show their pictograph";
        EXPECT_EQ(cell->missionNameLbl->text, Window()->Rows()[static_cast<size_t>(IndexOf(c.missionId))].MissionName);
    }

    // A second opening shows no page.
    Tabs()->CloseDrawerAndTab();
    ASSERT_TRUE(run->RunUntil([this] { return RestsClosed(); }, {240}));
    OpenMissions();
    run->Step(30);
    EXPECT_FALSE(WebView()->CurrentMessageBox());
    EXPECT_EQ(Order(), order);
}

TEST_F(MissionWindowTest, AClearedMissionIsReceivedOverTheWireAndItsRewardLands) {
    StartWithMissions();
    OpenMissions();
    CloseHowToPage();
    const int gems = FreeGems();
    const size_t rows = Window()->Rows().size();
    TapReceive(1);
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    const auto sent = Requests("/api/mission/receive");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(ojson::parse(sent[0]["body"].get<std::string>())["mission_id"], 1);
    const std::string gem = game::ContentHelper::GetContentTypeData(game::ContentType::FreeGem, 0).ContentName.value_or("");
    const std::string counter =
        game::ContentHelper::GetContentTypeData(game::ContentType::FreeGem, 0).ContentCountName.value_or("");
    ASSERT_EQ(test_support::OpenBoxes().size(), 1u);
    EXPECT_EQ(test_support::OpenBoxes()[0].message, gem + "10" + counter + "を受け取りました。");
    EXPECT_EQ(FreeGems(), gems + 10) << "the server's operation gave the reward";
    ASSERT_TRUE(LocalRow(1));
    EXPECT_TRUE(LocalRow(1)->is_received);
    EXPECT_EQ(Window()->Rows().size(), rows) << "the row stays until the box goes";

    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntil([this, rows] { return Window()->Rows().size() == rows - 1; }, {240}));
    EXPECT_EQ(IndexOf(1), -1);
    EXPECT_EQ(List()->NumberOfCells(), static_cast<int>(rows - 1));
    MissionManager::ReloadMissions();
    for (const auto& mission : MissionManager::Missions()) EXPECT_NE(mission->GetMission().id, 1);
}

TEST_F(MissionWindowTest, TheServersAlreadyReceivedAnswerShowsItsMessageAndRebuildsTheList) {
    StartWithMissions();
    OpenMissions();
    CloseHowToPage();
    server->Admin("POST", "/faults", ojson{{"path", "/api/mission/receive"}, {"response_code", 1011},
                                           {"error_message", "受け取り済み"}});
    const int gems = FreeGems();
    TapReceive(10);
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    EXPECT_EQ(test_support::OpenBoxes(), (std::vector<BoxView>{{"すでに受け取っています。\n受け取り済み", {"OK"}}}));
    EXPECT_TRUE(run->api->RequestQueue().empty()) << "the failed request is dropped";
    ASSERT_TRUE(run->Press("OK"));
    run->Step(2);
    EXPECT_TRUE(test_support::OpenBoxes().empty());
    EXPECT_EQ(FreeGems(), gems);
    EXPECT_GE(IndexOf(10), 0) << "nothing was received";
}

// Closed from another tab, the drawer leaves the window filled; changed back to, it still takes the
// already-received answer, which would otherwise hold the request queue for good.
TEST_F(MissionWindowTest, TheWindowChangedBackToAfterACloseFromAnotherTabStillTakesTheAlreadyReceivedAnswer) {
    StartWithMissions();
    OpenMissions();
    CloseHowToPage();
    ASSERT_TRUE(TapTab(HomeTabType::Inbox));
    ASSERT_TRUE(run->RunUntil([this] { return RestsOpenOn(HomeTabType::Inbox) && Idle(); }, {240}));
    ASSERT_TRUE(TapTab(HomeTabType::Inbox));
    ASSERT_TRUE(run->RunUntil([this] { return RestsClosed(); }, {120}));
    EXPECT_FALSE(Window()->ReceiveErrorHandler()) << "the close let the handler go";
    ASSERT_TRUE(TapTab(HomeTabType::Inbox));
    ASSERT_TRUE(run->RunUntil([this] { return RestsOpenOn(HomeTabType::Inbox) && Idle(); }, {240}));
    ASSERT_TRUE(TapTab(HomeTabType::Mission));
    ASSERT_TRUE(run->RunUntil([this] { return RestsOpenOn(HomeTabType::Mission) && Idle(); }, {240}));
    run->Step(2);

    server->Admin("POST", "/faults", ojson{{"path", "/api/mission/receive"}, {"response_code", 1011},
                                           {"error_message", "受け取り済み"}});
    TapReceive(10);
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    EXPECT_EQ(test_support::OpenBoxes(), (std::vector<BoxView>{{"すでに受け取っています。\n受け取り済み", {"OK"}}}));
    EXPECT_TRUE(run->api->RequestQueue().empty()) << "the failed request is dropped";
    EXPECT_FALSE(run->api->IsWaitingErrorSolution());
    ASSERT_TRUE(run->Press("OK"));
    run->Step(2);
    EXPECT_GE(IndexOf(10), 0) << "nothing was received";
}

// The window's handler takes 1011 only for the receive: the same code on another request goes on
// to the API manager's own box.
TEST_F(MissionWindowTest, AnAlreadyReceivedAnswerToAnotherRequestIsNotTheWindows) {
    StartWithMissions();
    OpenMissions();
    CloseHowToPage();
    ASSERT_TRUE(Window()->ReceiveErrorHandler());
    server->Admin("POST", "/faults", ojson{{"path", "/api/library/read"}, {"response_code", 1011},
                                           {"error_message", "別の理由"}});
    auto request = game::LibraryReadAPI::CreateRequest();
    request->Form.follower_id = 1;
    run->api->Call(request);
    ASSERT_TRUE(run->RunUntil([this] { return Requests("/api/library/read").size() == 1; }, {240}));
    run->Step(30);
    EXPECT_TRUE(test_support::OpenBoxes().empty()) << test_support::OpenBoxes()[0].message;
}

TEST_F(MissionWindowTest, ATermThatEndedWhileTheTabWasOpenDropsTheRowWithoutARequest) {
    StartWithMissions();
    OpenMissions();
    CloseHowToPage();
    game::MissionCellView* cell = CellOf(IndexOf(1));
    ASSERT_TRUE(cell);
    const std::string before = cell->remainPeriodLbl->text;
    // The next day: the daily login mission's term is over; the label follows every frame.
    game::RealTime::SetReferenceDate(game::RealTime::Now().AddDays(1));
    run->Step(2);
    EXPECT_NE(cell->remainPeriodLbl->text, before);
    const size_t rows = Window()->Rows().size();
    TapReceive(1);
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    ASSERT_EQ(test_support::OpenBoxes().size(), 1u);
    EXPECT_EQ(test_support::OpenBoxes()[0].message, "このミッションは期間が終了しました。");
    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntil([this, rows] { return Window()->Rows().size() == rows - 1; }, {240}));
    EXPECT_EQ(IndexOf(1), -1);
    EXPECT_TRUE(Requests("/api/mission/receive").empty());
}

// The server checks the term itself: a tap the client still takes for in time, answered by a server
// whose day has moved on, gives the already-received box with the server's reason and no reward.
TEST_F(MissionWindowTest, TheServerRefusesAMissionWhoseTermIsOverOnItsClock) {
    StartWithMissions();
    OpenMissions();
    CloseHowToPage();
    const engine::DateTime tomorrow = game::RealTime::Now().AddDays(1);
    server->Admin("POST", "/settings", ojson{{"server_time", tomorrow.ToString("yyyy-MM-ddTHH:mm:ss") + "+09:00"}});
    const int gems = FreeGems();
    TapReceive(1);
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    EXPECT_EQ(test_support::OpenBoxes(),
              (std::vector<BoxView>{{"すでに受け取っています。\nミッションの期間が終了しました。", {"OK"}}}));
    EXPECT_EQ(FreeGems(), gems);
    EXPECT_FALSE(LocalRow(1)->is_received);
    server->Admin("POST", "/settings", ojson{{"server_time", nullptr}});
}

// A reward past the holding cap: the reward box, then the cap box, then the row goes.
TEST_F(MissionWindowTest, ARewardPastTheHoldingCapShowsTheCapBoxAfterTheRewardBox) {
    StartWithMissions();
    auto status = game::UserPlayingStatus::Shared();
    status->free_gem = game::UserPlayingStatus::FreeGemMaxValue - 5;
    game::DatabaseAccess::Update(*status);
    game::UserPlayingStatus::ReselectShared();
    OpenMissions();
    CloseHowToPage();
    const size_t rows = Window()->Rows().size();
    TapReceive(1);
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    ASSERT_EQ(test_support::OpenBoxes().size(), 1u);
    EXPECT_NE(test_support::OpenBoxes()[0].message.find("を受け取りました。"), std::string::npos);
    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntil([] {
        const auto boxes = test_support::OpenBoxes();
        return boxes.size() == 1 && boxes[0].message == "所持数の上限を超えるため受け取れません。";
    }, {240}));
    EXPECT_EQ(Window()->Rows().size(), rows) << "the row waits for the cap box";
    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntil([this, rows] { return Window()->Rows().size() == rows - 1; }, {240}));
    EXPECT_EQ(FreeGems(), game::UserPlayingStatus::FreeGemMaxValue) << "the server capped the gems";
}

// The reward box names the reward as its kind asks: experience as name, counter word and amount; a
// level-limit raiser with the limit it leads to, which the followers' limits take once the row goes.
TEST_F(MissionWindowTest, TheRewardBoxNamesExperienceAndLevelLimitRaisersInTheirOwnWords) {
    StartWithMissions();
    // A clear of stage 3, as the battle's end reports it, clears the daily stage mission 2.
    game::UserStage stage;
    stage.stage_id = 3;
    stage.is_cleared = true;
    stage.clear_count = 1;
    MissionManager::ProgressForStageEnd(game::StageEndStatus::Cleared, stage, 0, false);
    ASSERT_TRUE(LocalRow(2) && LocalRow(2)->is_cleared);
    OpenMissions();
    CloseHowToPage();

    const auto exp = game::ContentHelper::GetContentTypeData(game::ContentType::Experience, 0);
    const int expBefore = game::UserPlayingStatus::Shared()->exp;
    TapReceive(2);
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    ASSERT_EQ(test_support::OpenBoxes().size(), 1u);
    EXPECT_EQ(test_support::OpenBoxes()[0].message,
              exp.ContentName.value_or("") + exp.ContentCountName.value_or("") + "300を受け取りました。");
    EXPECT_EQ(game::UserPlayingStatus::Shared()->exp, expBefore + 300);
    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntil([this] { return IndexOf(2) == -1 && test_support::OpenBoxes().empty(); }, {240}));

    // Mission 13 (rank 5) gives one rare level-limit raiser: ten levels more for rare followers.
    const int limitBefore = game::FollowersMaxLevelAndPlus::GetMaxLevelAt(game::Rarity::R);
    const std::string after = std::to_string(limitBefore + 10);
    const int raisers = ItemCount(13);
    game::MissionCellView* cell = CellOf(IndexOf(13));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->rewardNameLbl->text, "レアのレベル上限（上限" + after + "）");
    TapReceive(13);
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    ASSERT_EQ(test_support::OpenBoxes().size(), 1u);
    EXPECT_EQ(test_support::OpenBoxes()[0].message,
              "レアのレベル上限を受け取りました。\nレベルの上限が" + after + "になりました。");
    EXPECT_EQ(ItemCount(13), raisers + 1) << "the server's operation gave the item";
    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntil([this] { return IndexOf(13) == -1; }, {240}));
    EXPECT_EQ(game::FollowersMaxLevelAndPlus::GetMaxLevelAt(game::Rarity::R), limitBefore + 10)
        << "the followers' limits are rebuilt when the row goes";
}

// A mission received from further down the list: the rebuilt list comes back where it was.
TEST_F(MissionWindowTest, ReceivingAMissionKeepsTheListsScrollPosition) {
    StartWithMissions();
    OpenMissions();
    CloseHowToPage();
    const std::optional<engine::Vector2> centre = run->driver.ScreenPointOf(List()->gameObject());
    ASSERT_TRUE(centre);
    run->driver.Drag(*centre, {centre->x, centre->y + 250});
    ASSERT_TRUE(run->RunUntil([this] { return !List()->IsScrolling(); }, {300}));
    const float position = List()->NormalizedScrollPosition();
    ASSERT_GT(position, 0.05f) << "the drag scrolled the list";

    const size_t rows = Window()->Rows().size();
    int received = 0;
    for (engine::RecyclingScrollerCell* cell : List()->ActiveCells()) {
        auto* row = static_cast<game::MissionCellView*>(cell);
        if (Shown(row->completeButton.Get()) && run->driver.Press(row->completeButton->gameObject())) {
            received = Window()->Rows()[static_cast<size_t>(cell->dataIndex())].MissionId;
            break;
        }
    }
    ASSERT_NE(received, 0) << "a cleared row is on the screen";
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    EXPECT_NEAR(List()->NormalizedScrollPosition(), position, 0.001f) << "the row stays while the box is up";
    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntil([this, rows] { return Window()->Rows().size() == rows - 1; }, {240}));
    run->Step();
    EXPECT_EQ(IndexOf(received), -1);
    EXPECT_NEAR(List()->NormalizedScrollPosition(), position, 0.001f);
}

// The reward's picture: an item or a facility asks the asset library for its icon and shows it once
// it arrives, not when none comes; experience and gems show their pictograph and no icon.
TEST_F(MissionWindowTest, ARewardsIconShowsWhenItsPictureArrives) {
    StartWithMissions();
    // The asset library stands in with a picture named by its address, and has none for facilities.
    auto asked = std::make_shared<std::vector<std::string>>();
    game::UserDataServices::Installed().LoadSprite =
        [asked](const std::string& uri, std::function<void(std::shared_ptr<engine::Sprite>)> callback) {
            asked->push_back(uri);
            const bool facility = uri.find("acilit") != std::string::npos;
            callback(facility ? nullptr : engine::Sprite::Create(uri, 64, 64));
        };
    OpenMissions();
    CloseHowToPage();
    struct IconCase {
        int missionId;
        bool icon, pictograph;
    };
    // Mission 5 gives an item, 9 a facility, 1 gems, 2 experience.
    for (const IconCase& c : std::vector<IconCase>{{5, true, false}, {9, false, false}, {1, false, true}, {2, false, true}}) {
        SCOPED_TRACE(c.missionId);
        game::MissionCellView* cell = CellOf(IndexOf(c.missionId));
        ASSERT_TRUE(cell);
        EXPECT_EQ(Shown(cell->rewardIcon.Get()), c.icon);
        EXPECT_EQ(Shown(cell->pictographImg.Get()), c.pictograph);
        if (c.icon) {
            ASSERT_TRUE(cell->rewardIcon->sprite);
            EXPECT_NE(std::find(asked->begin(), asked->end(), cell->rewardIcon->sprite->name), asked->end());
        }
    }
}

// Without network the tap gives the API manager's box and sends nothing; the row stays.
TEST_F(MissionWindowTest, WithoutNetworkTheReceiveButtonSendsNothing) {
    StartWithMissions();
    OpenMissions();
    CloseHowToPage();
    const size_t rows = Window()->Rows().size();
    SetNetwork(false);
    TapReceive(1);
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    ASSERT_EQ(test_support::OpenBoxes().size(), 1u);
    EXPECT_EQ(test_support::OpenBoxes()[0].message, game::APIManager::NotReachableMessage);
    ASSERT_TRUE(run->Press("OK"));
    run->Step(30);
    SetNetwork(true);
    EXPECT_TRUE(test_support::OpenBoxes().empty());
    EXPECT_TRUE(Requests("/api/mission/receive").empty());
    EXPECT_EQ(Window()->Rows().size(), rows);
    EXPECT_GE(IndexOf(1), 0);
}

// Within the open missions with an end, equal sort orders go by the time left and otherwise the sort
// order wins over the time left; a mission whose reward group has no rows is left out, with a log.
TEST_F(MissionWindowTest, OpenMissionsWithAnEndTieByTheTimeLeftAndAMissionWithoutRewardIsLeftOut) {
    StartWithMissions([] {
        // Mission 3 becomes a weekly one whose week starts on today's weekday, so its term ends six
        // days after the dailies'; it shares its sort order with the daily mission 4, and the daily
        // mission 2 now sorts after both.
        const std::string start = game::DatabaseDate::ToText(game::RealTime::Now().AddDays(-7));
        game::DatabaseAccess::ExecuteNonQuery("UPDATE \"Mission\" SET mission_type = 3, sort_order = 4, term_start_at = '" +
                                              start + "' WHERE id = 3");
        game::DatabaseAccess::ExecuteNonQuery("UPDATE \"Mission\" SET sort_order = 5 WHERE id = 2");
        game::DatabaseAccess::ExecuteNonQuery("UPDATE \"Mission\" SET reward_content_group_id = 999 WHERE id = 12");
    });
    engine::Log::Clear();
    OpenMissions();
    CloseHowToPage();
    ASSERT_GE(IndexOf(3), 0);
    ASSERT_GE(IndexOf(4), 0);
    EXPECT_LT(IndexOf(4), IndexOf(3)) << "the daily one ends sooner";
    EXPECT_LT(IndexOf(3), IndexOf(2)) << "a lower sort order comes first though it ends later";
    game::MissionCellView* weekly = CellOf(IndexOf(3));
    ASSERT_TRUE(weekly);
    EXPECT_TRUE(Shown(weekly->weeklyLblObject.Get()));
    EXPECT_FALSE(Shown(weekly->dailyLblObject.Get()));

    EXPECT_EQ(IndexOf(12), -1);
    bool managed = false;
    for (const auto& mission : MissionManager::Missions()) managed = managed || mission->GetMission().id == 12;
    EXPECT_TRUE(managed) << "the engine still manages it";
    EXPECT_TRUE(engine::Log::Contains("報酬データが見つかりません。報酬ID：999"));
}


// The day's first visit of the home counts the login once the server has answered it: the daily login
// mission clears, the total-login mission takes the account's count, and the badge flag is raised.
TEST_F(MissionWindowTest, TheDaysFirstHomeVisitMovesTheLoginMissions) {
    StartWithAccount();
    game::HomeServices::Installed().BuildMissionWindow = [](engine::GameObject* drawer) -> game::BaseDrawerView* {
        return game::MissionWindow::Build(drawer);
    };
    game::HomeServices::Installed().ExistsMissionNotification = &MissionManager::ExistsNotification;
    game::HomeServices::Installed().ProgressForLogin = &MissionManager::ProgressForLogin;
    MissionManager::Reset();
    MissionManager::Initialize();
    ASSERT_TRUE(LocalRow(1));
    EXPECT_FALSE(LocalRow(1)->is_cleared);
    MissionManager::ClearNotification();
    game::HomeDrawerScene::Register();
    OpenHome();
    CloseEverythingInTurn();
    ASSERT_TRUE(run->RunUntil([this] { return Drawer() && Idle(); }, {240}));
    EXPECT_EQ(Requests("/api/login_bonus/receive").size(), 1u);
    ASSERT_TRUE(LocalRow(1));
    EXPECT_TRUE(LocalRow(1)->is_cleared);
    EXPECT_EQ(LocalRow(1)->progress_value, 1);
    ASSERT_TRUE(LocalRow(9));
    EXPECT_EQ(LocalRow(9)->progress_value, game::UserPlayingStatus::Shared()->total_login_count);
    EXPECT_GE(LocalRow(9)->progress_value, 1);
    EXPECT_TRUE(MissionManager::ExistsNotification());
    EXPECT_EQ(game::Prefs::GetInt("ExistsMissionNotification"), 1);
}

}  // namespace
}  // namespace home_screen_tests
