// The drawer's mission tab over the test server, on the sample missions: the groups and texts of the
// rows, the how-to page the first time only, receiving a cleared mission over the wire with its
// reward landing, the server's already-received answer, and a term that ends while the tab is open.
#include "screens/home/HomeDrawerTestSupport.h"

#include <string>

#include "data/ContentHelper.h"
#include "data/DatabaseAccess.h"
#include "data/UserTables.h"
#include "framework/RealTime.h"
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
    }

    // The account's home with the drawer and the mission window; the missions initialised and the
    // day's login counted, so that the daily login mission (1) is cleared. Mission 10 (a total of
    // stage clears with no target) is cleared by the first pass.
    void StartWithMissions() {
        StartWithAccount();
        game::HomeServices::Installed().BuildMissionWindow = [](engine::GameObject* drawer) -> game::BaseDrawerView* {
            return game::MissionWindow::Build(drawer);
        };
        MissionManager::Reset();
        // The daily login mission sorts last by its number, but a cleared mission with an end still
        // comes before a cleared one without.
        game::DatabaseAccess::ExecuteNonQuery("UPDATE \"Mission\" SET sort_order = 100 WHERE id = 1");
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

}  // namespace
}  // namespace home_screen_tests
