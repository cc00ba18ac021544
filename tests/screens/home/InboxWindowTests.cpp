// The drawer's inbox over the test server: the account's presents as rows (the notice joining the list
// past three), receiving one and all with the result box, the cap box after it, the server's
// already-received answer, and the badge hidden once the inbox opens.
#include "HomeDrawerTestSupport.h"

#include "data/ContentHelper.h"
#include "data/DatabaseAccess.h"
#include "data/UserTables.h"
#include "net/Endpoints.h"
#include "screens/home/InboxCellView.h"
#include "screens/home/InboxWindow.h"

namespace home_screen_tests {
namespace {

using game::HomeTabType;

class InboxWindowTest : public HomeDrawerTest {
protected:
    static constexpr int kItem = 2;
    static constexpr int kFreeGem = 4;
    static constexpr int kSampleItem = 21;

    int64_t UserId() {
        const ojson users = server->Admin("GET", "/users")["users"];
        return users.back()["user_id"].get<int64_t>();
    }
    std::vector<int> Give(const ojson& presents, bool replace = false) {
        ojson body{{"user_id", UserId()}, {"presents", presents}};
        if (replace) body["replace"] = true;
        return server->Admin("POST", "/inbox_presents", body)["present_codes"].get<std::vector<int>>();
    }
    static ojson Gems(int count) {
        ojson list = ojson::array();
        for (int i = 0; i < count; ++i) list.push_back({{"message", "お詫び"}, {"content_type", kFreeGem}, {"quantity", 10 + i}});
        return list;
    }

    game::InboxWindow* Inbox() { return static_cast<game::InboxWindow*>(Drawer()->inboxWindow.Get()); }
    engine::RecyclingScroller* List() { return Inbox()->scroller.Get(); }
    bool Shown(const char* path) {
        engine::GameObject* g = run->driver.Find(std::string("HomeDrawer/Drawer/InboxWindow/") + path);
        return g && g->activeInHierarchy();
    }

    // Opens the inbox tab and waits for its list.
    void OpenInbox() {
        const size_t before = Requests("/api/user/inbox_present/list").size();
        ASSERT_TRUE(TapTab(HomeTabType::Inbox));
        ASSERT_TRUE(run->RunUntil([this, before] {
            return RestsOpenOn(HomeTabType::Inbox) && Idle() && Requests("/api/user/inbox_present/list").size() == before + 1;
        }, {240}));
        run->Step(2);
    }
    // Waits until the inbox has asked for its list once more and shows the answer.
    void WaitForReload(size_t listsBefore) {
        ASSERT_TRUE(run->RunUntil([this, listsBefore] {
            return Idle() && Requests("/api/user/inbox_present/list").size() == listsBefore + 1;
        }, {240}));
        run->Step(2);
    }

    // The cell shown for a row, brought into view.
    game::InboxCellView* CellOf(int dataIndex) {
        List()->JumpTo(dataIndex);
        run->Step();
        for (engine::RecyclingScrollerCell* cell : List()->ActiveCells())
            if (cell->dataIndex() == dataIndex) return static_cast<game::InboxCellView*>(cell);
        return nullptr;
    }
    std::vector<int> CodesSent() {
        auto requests = Requests("/api/user/inbox_present/receive");
        if (requests.empty()) return {};
        return ojson::parse(requests.back()["body"].get<std::string>())["present_codes"].get<std::vector<int>>();
    }
    // How many of the item the local tables hold.
    static int Held(int itemId) {
        for (const game::UserItem& row : game::DatabaseAccess::SelectFrom<game::UserItem>().ToList())
            if (row.item_id == itemId) return row.quantity;
        return 0;
    }
    size_t Lists() { return Requests("/api/user/inbox_present/list").size(); }
};

TEST_F(InboxWindowTest, TheListShowsTheAccountsPresentsWithTheNoticeInsideOnlyPastThree) {
    struct Case {
        int presents;
        int rows;
        bool noticeUnder;
    };
    StartWithAccount();
    OpenHomeWithDrawer();
    int given = 0;
    for (const Case& c : {Case{0, 0, true}, Case{3, 3, true}, Case{4, 5, false}}) {
        SCOPED_TRACE(c.presents);
        Give(Gems(c.presents - given));
        given = c.presents;
        OpenInbox();
        EXPECT_EQ(List()->NumberOfCells(), c.rows);
        EXPECT_EQ(Shown("Notice"), c.noticeUnder);
        EXPECT_EQ(Shown("NoPresent"), c.presents == 0);
        EXPECT_EQ(Inbox()->allReceiveButton->interactable(), c.presents > 0);
        for (int row = 0; row < c.rows; ++row) {
            game::InboxCellView* cell = CellOf(row);
            ASSERT_TRUE(cell) << row;
            const bool noticeRow = c.rows > c.presents && row == c.rows - 1;
            EXPECT_EQ(cell->announceTextObj->activeSelf(), noticeRow) << row;
            EXPECT_EQ(cell->dispRoot->activeSelf(), !noticeRow) << row;
            if (!noticeRow) {
                EXPECT_EQ(cell->presentDetailLbl->text, "お詫び");
                EXPECT_NE(cell->presentNameLbl->text.find(std::to_string(cell->CellData()->PresentCount)), std::string::npos)
                    << cell->presentNameLbl->text;
            }
        }
        ASSERT_TRUE(TapTab(HomeTabType::Inbox));
        ASSERT_TRUE(run->RunUntil([this] { return RestsClosed(); }, {120}));
    }
}

TEST_F(InboxWindowTest, ReceivingOnePresentNamesItAndTheListReloadsWithoutIt) {
    StartWithAccount();
    const auto codes = Give(ojson::array({{{"message", "記念"}, {"content_type", kItem}, {"content_id", kSampleItem}, {"quantity", 3}},
                                          {{"message", "お詫び"}, {"content_type", kFreeGem}, {"quantity", 50}}}));
    OpenHomeWithDrawer();
    EXPECT_TRUE(BadgeShown(HomeTabType::Inbox)) << "the list at the drawer's load had presents";
    OpenInbox();
    EXPECT_FALSE(BadgeShown(HomeTabType::Inbox)) << "hidden once the inbox opens";

    game::InboxCellView* cell = CellOf(0);
    ASSERT_TRUE(cell);
    const std::string itemName = game::ContentHelper::GetContentTypeData(game::ContentType::Item, kSampleItem).ContentName.value_or("");
    ASSERT_FALSE(itemName.empty());
    const size_t lists = Lists();
    ASSERT_TRUE(run->driver.Press(cell->receiveBtn->gameObject()));
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    EXPECT_EQ(CodesSent(), std::vector<int>{codes[0]});
    EXPECT_EQ(test_support::OpenBoxes(), (std::vector<BoxView>{{itemName + "を受け取りました。", {"OK"}}}));
    EXPECT_EQ(Lists(), lists) << "the list waits for the box";
    EXPECT_EQ(Held(kSampleItem), 1 + 3) << "the server's operation gave the item";

    ASSERT_TRUE(run->Press("OK"));
    WaitForReload(lists);
    EXPECT_TRUE(test_support::OpenBoxes().empty());
    ASSERT_EQ(List()->NumberOfCells(), 1);
    EXPECT_EQ(CellOf(0)->CellData()->PresentCode, codes[1]);
}

TEST_F(InboxWindowTest, ReceivingAllSendsEveryCodeButTheNoticeRowAndCountsThem) {
    StartWithAccount();
    const auto codes = Give(Gems(4));
    OpenHomeWithDrawer();
    OpenInbox();
    ASSERT_EQ(List()->NumberOfCells(), 5);
    const size_t lists = Lists();
    ASSERT_TRUE(run->Press("HomeDrawer/Drawer/InboxWindow/AllReceiveButton"));
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    EXPECT_EQ(CodesSent(), codes);
    EXPECT_EQ(test_support::OpenBoxes(), (std::vector<BoxView>{{"4件のプレゼントを受け取りました。", {"OK"}}}));
    ASSERT_TRUE(run->Press("OK"));
    WaitForReload(lists);
    EXPECT_EQ(List()->NumberOfCells(), 0);
    EXPECT_TRUE(Shown("NoPresent"));
    EXPECT_FALSE(Inbox()->allReceiveButton->interactable());
}

TEST_F(InboxWindowTest, AnItemOverItsCapShowsTheCapBoxAfterTheResultAndThenReloads) {
    StartWithAccount();
    // The account holds 998 of the item before the inbox opens.
    server->Admin("POST", "/operations", ojson{{"user_id", UserId()},
                                                {"update_records", ojson::array({{{"class_name", "UserItem"},
                                                                                  {"row", {{"record_id", 1}, {"item_id", kSampleItem}, {"quantity", 998}}}}})}});
    Give(ojson::array({{{"content_type", kItem}, {"content_id", kSampleItem}, {"quantity", 5}}}));
    OpenHomeWithDrawer();
    ASSERT_EQ(Held(kSampleItem), 998);
    OpenInbox();
    const size_t lists = Lists();
    ASSERT_TRUE(run->driver.Press(CellOf(0)->receiveBtn->gameObject()));
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    ASSERT_TRUE(run->Press("OK"));
    run->Step(2);
    ASSERT_EQ(test_support::OpenBoxes().size(), 1u);
    EXPECT_EQ(test_support::OpenBoxes()[0].message, "所持数の上限を超えるため受け取れません。");
    EXPECT_EQ(Lists(), lists) << "the list waits for the cap box";
    run->driver.PressBackKey();
    WaitForReload(lists);
    EXPECT_TRUE(test_support::OpenBoxes().empty());
    EXPECT_EQ(List()->NumberOfCells(), 0);
}

TEST_F(InboxWindowTest, AnAlreadyReceivedPresentShowsTheServersMessageAndReloadsTheList) {
    StartWithAccount();
    Give(Gems(2));
    OpenHomeWithDrawer();
    OpenInbox();
    ASSERT_EQ(List()->NumberOfCells(), 2);
    // Meanwhile the presents were received elsewhere; one new present waits.
    const auto fresh = Give(Gems(1), true);
    const size_t lists = Lists();
    ASSERT_TRUE(run->Press("HomeDrawer/Drawer/InboxWindow/AllReceiveButton"));
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    EXPECT_EQ(test_support::OpenBoxes(),
              (std::vector<BoxView>{{"すでに受け取っています。\nこのプレゼントは受け取り済みです。", {"OK"}}}));
    EXPECT_TRUE(run->api->RequestQueue().empty()) << "the failed request is dropped";
    ASSERT_TRUE(run->Press("OK"));
    WaitForReload(lists);
    ASSERT_EQ(List()->NumberOfCells(), 1);
    EXPECT_EQ(CellOf(0)->CellData()->PresentCode, fresh[0]);
}

// Another request's 1011 is not the inbox's: its box does not come and the request waits for the
// handlers after it.
TEST_F(InboxWindowTest, TheInboxTakesTheAlreadyReceivedAnswerOnlyOfItsOwnRequestsAndOnlyWhileOpen) {
    StartWithAccount();
    OpenHomeWithDrawer();
    OpenInbox();
    ASSERT_TRUE(Inbox()->ReceiveErrorHandler());
    server->Admin("POST", "/faults", ojson{{"path", "/api/login_bonus/receive"}, {"response_code", 1011},
                                           {"error_message", "受け取り済み"}});
    run->api->Call(game::LoginBonusReceiveAPI::CreateRequest());
    ASSERT_TRUE(run->RunUntil([this] { return run->api->IsWaitingErrorSolution(); }, {240}));
    run->Step(5);
    for (const auto& box : test_support::OpenBoxes()) EXPECT_EQ(box.message.find("すでに受け取っています。"), std::string::npos);
    EXPECT_EQ(run->api->RequestQueue().size(), 1u) << "the inbox left the request alone";
    run->api->Clear();
    run->api->ResolveError();

    ASSERT_TRUE(TapTab(HomeTabType::Inbox));
    ASSERT_TRUE(run->RunUntil([this] { return RestsClosed(); }, {120}));
    EXPECT_FALSE(Inbox()->ReceiveErrorHandler());
    for (const auto& handler : run->api->ErrorHandlers()) EXPECT_NE(handler->Priority, game::InboxWindow::ErrorHandlerPriority);
}

// A receive answered without any present: no result box (there is no first present to name), and the
// list is asked for again.
TEST_F(InboxWindowTest, AReceiveAnswerWithoutPresentsShowsNoBoxAndReloads) {
    StartWithAccount();
    Give(Gems(1));
    OpenHomeWithDrawer();
    OpenInbox();
    server->Admin("POST", "/faults",
                  ojson{{"path", "/api/user/inbox_present/receive"},
                        {"body", ojson{{"response_code", 1}, {"server_time", "2026-12-28T10:00:00+09:00"},
                                       {"response_data", {{"presents", ojson::array()}}},
                                       {"user_data_update_operations", ojson::array()}}
                                     .dump()}});
    const size_t lists = Lists();
    ASSERT_TRUE(run->Press("HomeDrawer/Drawer/InboxWindow/AllReceiveButton"));
    WaitForReload(lists);
    EXPECT_TRUE(test_support::OpenBoxes().empty());
    EXPECT_EQ(List()->NumberOfCells(), 1) << "the present still waits";
}

}  // namespace
}  // namespace home_screen_tests
