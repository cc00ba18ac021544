// The drawer's inbox over the test server: the account's presents as rows (the notice joining the list
// past three), receiving one and all with the result box, the cap box after it, the server's
// already-received answer and other failures, rows that come into view while the list reloads, and the
// badge hidden once the inbox opens.
#include "HomeDrawerTestSupport.h"

#include <algorithm>
#include <string>

#include "data/ContentHelper.h"
#include "data/DatabaseAccess.h"
#include "data/UserDataServices.h"
#include "data/UserTables.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "net/Endpoints.h"
#include "screens/home/InboxCellView.h"
#include "screens/home/InboxWindow.h"

namespace home_screen_tests {
namespace {

using game::HomeTabType;

class InboxWindowTest : public HomeDrawerTest {
protected:
    static constexpr int kItem = 2;
    static constexpr int kExperience = 3;
    static constexpr int kFreeGem = 4;
    static constexpr int kSampleItem = 21;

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
    // The local record of the item.
    static int64_t RecordOf(int itemId) {
        for (const game::UserItem& row : game::DatabaseAccess::SelectFrom<game::UserItem>().ToList())
            if (row.item_id == itemId) return row.record_id;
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

// Receiving one present, an item or a follower the account does not own yet: the result box names
// it, the server's operation delivers it, and the list comes back without it.
struct OneCase {
    const char* name;
    int contentType;
    int contentId;
    int quantity;
};

class InboxReceiveOneTest : public InboxWindowTest, public testing::WithParamInterface<OneCase> {
protected:
    // What the local tables hold of the content: an item's quantity, or whether the follower is owned.
    static int Holding(const OneCase& c) {
        if (c.contentType == kItem) return Held(c.contentId);
        int owned = 0;
        for (const game::UserFollower& row : game::DatabaseAccess::SelectFrom<game::UserFollower>().ToList())
            if (row.follower_id == c.contentId) ++owned;
        return owned;
    }
};

TEST_P(InboxReceiveOneTest, ReceivingOnePresentNamesItAndTheListReloadsWithoutIt) {
    const OneCase& c = GetParam();
    StartWithAccount();
    const auto codes = Give(ojson::array({{{"message", "記念"}, {"content_type", c.contentType}, {"content_id", c.contentId}, {"quantity", c.quantity}},
                                          {{"message", "お詫び"}, {"content_type", kFreeGem}, {"quantity", 50}}}));
    OpenHomeWithDrawer();
    EXPECT_TRUE(BadgeShown(HomeTabType::Inbox)) << "the list at the drawer's load had presents";
    OpenInbox();
    EXPECT_FALSE(BadgeShown(HomeTabType::Inbox)) << "hidden once the inbox opens";
    const int before = Holding(c);

    game::InboxCellView* cell = CellOf(0);
    ASSERT_TRUE(cell);
    const std::string name =
        game::ContentHelper::GetContentTypeData(static_cast<game::ContentType>(c.contentType), c.contentId).ContentName.value_or("");
    ASSERT_FALSE(name.empty());
    const size_t lists = Lists();
    ASSERT_TRUE(run->driver.Press(cell->receiveBtn->gameObject()));
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    EXPECT_EQ(CodesSent(), std::vector<int>{codes[0]});
    EXPECT_EQ(test_support::OpenBoxes(), (std::vector<BoxView>{{name + "を受け取りました。", {"OK"}}}));
    EXPECT_EQ(Lists(), lists) << "the list waits for the box";
    EXPECT_EQ(Holding(c), before + (c.contentType == kItem ? c.quantity : 1)) << "the server's operation gave it";

    ASSERT_TRUE(run->Press("OK"));
    WaitForReload(lists);
    EXPECT_TRUE(test_support::OpenBoxes().empty());
    ASSERT_EQ(List()->NumberOfCells(), 1);
    EXPECT_EQ(CellOf(0)->CellData()->PresentCode, codes[1]);
}

INSTANTIATE_TEST_SUITE_P(ItemOrFollower, InboxReceiveOneTest,
                         testing::Values(OneCase{"Item", 2, 21, 3}, OneCase{"Follower", 1, 2, 1}),
                         [](const testing::TestParamInfo<OneCase>& info) { return std::string(info.param.name); });

// A present received from further down a long list: the reloaded list comes back where it was.
TEST_F(InboxWindowTest, ReceivingOnePresentKeepsTheListsScrollPosition) {
    StartWithAccount();
    Give(Gems(10));
    OpenHomeWithDrawer();
    OpenInbox();
    const engine::GameObject* list = List()->gameObject();
    const std::optional<engine::Vector2> centre = run->driver.ScreenPointOf(list);
    ASSERT_TRUE(centre);
    run->driver.Drag(*centre, {centre->x, centre->y + 500});
    ASSERT_TRUE(run->RunUntil([this] { return !List()->IsScrolling(); }, {300}));
    const float position = List()->NormalizedScrollPosition();
    ASSERT_GT(position, 0.1f) << "the drag scrolled the list";

    game::InboxCellView* shown = nullptr;
    for (engine::RecyclingScrollerCell* cell : List()->ActiveCells()) {
        auto* row = static_cast<game::InboxCellView*>(cell);
        if (row->dispRoot->activeSelf() && run->driver.Press(row->receiveBtn->gameObject())) {
            shown = row;
            break;
        }
    }
    ASSERT_TRUE(shown) << "no row's button could be pressed";
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    const size_t lists = Lists();
    ASSERT_TRUE(run->Press("OK"));
    WaitForReload(lists);
    ASSERT_EQ(List()->NumberOfCells(), 9 + 1);
    EXPECT_NEAR(List()->NormalizedScrollPosition(), position, 0.01f);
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

// Receiving the item alone or everything with it: the result box, after its OK the cap box (the
// single or the several text), and only once that closes the list reloads.
struct CapCase {
    const char* name;
    bool all;
    std::string resultBox;  // empty: names the item
    std::string capBox;
    int rowsAfter;
};

class InboxCapTest : public InboxWindowTest, public testing::WithParamInterface<CapCase> {};

TEST_P(InboxCapTest, AnItemOverItsCapShowsTheCapBoxAfterTheResultAndThenReloads) {
    const CapCase& c = GetParam();
    StartWithAccount();
    // The account holds 998 of the item before the inbox opens.
    const int64_t record = RecordOf(kSampleItem);
    ASSERT_NE(record, 0);
    server->Admin("POST", "/operations", ojson{{"user_id", UserId()},
                                                {"update_records", ojson::array({{{"class_name", "UserItem"},
                                                                                  {"row", {{"record_id", record}, {"item_id", kSampleItem}, {"quantity", 998}}}}})}});
    Give(ojson::array({{{"content_type", kItem}, {"content_id", kSampleItem}, {"quantity", 5}},
                       {{"message", "お詫び"}, {"content_type", kFreeGem}, {"quantity", 50}}}));
    OpenHomeWithDrawer();
    ASSERT_EQ(Held(kSampleItem), 998);
    OpenInbox();
    const size_t lists = Lists();
    if (c.all) {
        ASSERT_TRUE(run->Press("HomeDrawer/Drawer/InboxWindow/AllReceiveButton"));
    } else {
        ASSERT_TRUE(run->driver.Press(CellOf(0)->receiveBtn->gameObject()));
    }
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    const std::string itemName = game::ContentHelper::GetContentTypeData(game::ContentType::Item, kSampleItem).ContentName.value_or("");
    EXPECT_EQ(test_support::OpenBoxes(),
              (std::vector<BoxView>{{c.resultBox.empty() ? itemName + "を受け取りました。" : c.resultBox, {"OK"}}}));
    ASSERT_TRUE(run->Press("OK"));
    run->Step(2);
    ASSERT_EQ(test_support::OpenBoxes().size(), 1u);
    EXPECT_EQ(test_support::OpenBoxes()[0].message, c.capBox);
    EXPECT_EQ(Lists(), lists) << "the list waits for the cap box";
    EXPECT_EQ(Held(kSampleItem), 999) << "the server gives up to the cap";
    run->driver.PressBackKey();
    WaitForReload(lists);
    EXPECT_TRUE(test_support::OpenBoxes().empty());
    EXPECT_EQ(List()->NumberOfCells(), c.rowsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    OneOrAll, InboxCapTest,
    testing::Values(CapCase{"One", false, "", "所持数の上限を超えるため受け取れません。", 1},
                    CapCase{"All", true, "2件のプレゼントを受け取りました。",
                            "所持数の上限を超えるため\n受け取れなかったプレゼントがあります。", 0}),
    [](const testing::TestParamInfo<CapCase>& info) { return std::string(info.param.name); });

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

// The list's own request answered 1011 is the inbox's as well: its box, and the OK asks again.
TEST_F(InboxWindowTest, TheAlreadyReceivedAnswerToTheListRequestShowsTheBoxAndAsksAgain) {
    StartWithAccount();
    Give(Gems(1));
    OpenHomeWithDrawer();
    server->Admin("POST", "/faults", ojson{{"path", "/api/user/inbox_present/list"}, {"response_code", 1011},
                                           {"error_message", "受け取り済み"}});
    ASSERT_TRUE(TapTab(HomeTabType::Inbox));
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    EXPECT_EQ(test_support::OpenBoxes(), (std::vector<BoxView>{{"すでに受け取っています。\n受け取り済み", {"OK"}}}));
    EXPECT_TRUE(run->api->RequestQueue().empty());
    EXPECT_EQ(List()->NumberOfCells(), 0);
    const size_t lists = Lists();
    ASSERT_TRUE(run->Press("OK"));
    WaitForReload(lists);
    EXPECT_TRUE(test_support::OpenBoxes().empty());
    EXPECT_EQ(List()->NumberOfCells(), 1);
}

// Each row: the name with quantity and counter word, the icon of its kind (gems and experience from
// the common atlas, an item's own icon), and its age, which goes on while the window stays open; a
// date that cannot be read counts from the earliest date.
TEST_F(InboxWindowTest, ARowShowsItsPresentsNameIconAndAnAgeThatAdvances) {
    StartWithAccount();
    Give(ojson::array({{{"content_type", kFreeGem}, {"quantity", 10}},
                       {{"content_type", kExperience}, {"quantity", 500}},
                       {{"content_type", kItem}, {"content_id", kSampleItem}, {"quantity", 3}},
                       {{"content_type", kFreeGem}, {"quantity", 1}, {"presented_at", "いつか"}}}));
    // The asset library stands in with a picture named by its address.
    game::UserDataServices::Installed().LoadSprite =
        [](const std::string& uri, std::function<void(std::shared_ptr<engine::Sprite>)> callback) {
            callback(engine::Sprite::Create(uri, 64, 64));
        };
    OpenHomeWithDrawer();
    OpenInbox();
    const auto item = game::ContentHelper::GetContentTypeData(game::ContentType::Item, kSampleItem);
    ASSERT_TRUE(item.ContentName && item.ContentCountName);
    struct Row {
        std::string name;
        std::string icon;
    };
    const std::vector<Row> rows{{"ジェム10個", "Icon_Gem_01"},
                                {"経験値500", "Icon_Experience_01"},
                                {*item.ContentName + "3" + *item.ContentCountName, "assetbundle:///Items/item_"}};
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        SCOPED_TRACE(i);
        game::InboxCellView* cell = CellOf(i);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->presentNameLbl->text, rows[i].name);
        ASSERT_TRUE(run->RunUntil([cell] { return cell->presentIcon->gameObject()->activeSelf(); }, {120}));
        ASSERT_TRUE(cell->presentIcon->sprite);
        EXPECT_TRUE(cell->presentIcon->sprite->name.starts_with(rows[i].icon)) << cell->presentIcon->sprite->name;
        EXPECT_EQ(cell->receivedTimeLbl->text, "0分前");
    }

    game::InboxCellView* unread = CellOf(3);
    ASSERT_TRUE(unread);
    const std::string age = unread->receivedTimeLbl->text;
    ASSERT_TRUE(age.ends_with("日前")) << age;
    EXPECT_GT(std::stol(age), 700000) << age;

    game::InboxCellView* first = CellOf(0);
    ASSERT_TRUE(first);
    // A minute passes in one frame; the next refresh of the shown rows writes the new age.
    engine::Engine::Current().Step(61.0f);
    run->Step();
    EXPECT_EQ(first->receivedTimeLbl->text, "1分前");
}

// Closed from another tab, the drawer leaves the inbox filled, and a later change back to it shows that
// list without filling it again: its already-received answer is still the inbox's (without it the
// request would stay at the head of the queue and every request after it would wait).
TEST_F(InboxWindowTest, TheInboxChangedBackToAfterACloseFromAnotherTabStillTakesTheAlreadyReceivedAnswer) {
    StartWithAccount();
    Give(Gems(1));
    OpenHomeWithDrawer();
    OpenInbox();
    ASSERT_TRUE(TapTab(HomeTabType::Mission));
    ASSERT_TRUE(RestsOpenOn(HomeTabType::Mission));
    ASSERT_TRUE(TapTab(HomeTabType::Mission));
    ASSERT_TRUE(run->RunUntil([this] { return RestsClosed(); }, {120}));
    ASSERT_TRUE(TapTab(HomeTabType::Mission));
    ASSERT_TRUE(run->RunUntil([this] { return RestsOpenOn(HomeTabType::Mission); }, {120}));
    const size_t lists = Lists();
    ASSERT_TRUE(TapTab(HomeTabType::Inbox));
    ASSERT_TRUE(RestsOpenOn(HomeTabType::Inbox));
    run->Step(2);
    EXPECT_EQ(Lists(), lists) << "the inbox shows the list it had";

    // Meanwhile the present was received elsewhere; a new one waits.
    const auto fresh = Give(Gems(1), true);
    game::InboxCellView* cell = CellOf(0);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(run->driver.Press(cell->receiveBtn->gameObject()));
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    EXPECT_EQ(test_support::OpenBoxes(),
              (std::vector<BoxView>{{"すでに受け取っています。\nこのプレゼントは受け取り済みです。", {"OK"}}}));
    EXPECT_TRUE(run->api->RequestQueue().empty()) << "the failed request is dropped";
    EXPECT_FALSE(run->api->IsWaitingErrorSolution());
    ASSERT_TRUE(run->Press("OK"));
    WaitForReload(lists);
    ASSERT_EQ(List()->NumberOfCells(), 1);
    EXPECT_EQ(CellOf(0)->CellData()->PresentCode, fresh[0]);

    // Closed from the inbox, its answer is no longer taken.
    ASSERT_TRUE(TapTab(HomeTabType::Inbox));
    ASSERT_TRUE(run->RunUntil([this] { return RestsClosed(); }, {120}));
    EXPECT_FALSE(Inbox()->ReceiveErrorHandler());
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

// Another failure of the inbox's own receive is the common error chain's: its box, and its retry sends
// the same codes, after which the inbox goes on as after any receive.
TEST_F(InboxWindowTest, AnotherFailureOfAReceiveGoesToTheCommonErrorBoxWhoseRetryReceives) {
    StartWithAccount();
    const auto codes = Give(Gems(2));
    OpenHomeWithDrawer();
    OpenInbox();
    server->Admin("POST", "/faults", ojson{{"path", "/api/user/inbox_present/receive"}, {"http_status", 500}});
    const size_t lists = Lists();
    ASSERT_TRUE(run->Press("HomeDrawer/Drawer/InboxWindow/AllReceiveButton"));
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    ASSERT_EQ(test_support::OpenBoxes().size(), 1u);
    EXPECT_EQ(test_support::OpenBoxes()[0].buttons, (std::vector<std::string>{"タイトル", "リトライ", "問い合わせ"}));
    EXPECT_EQ(test_support::OpenBoxes()[0].message.find("すでに受け取っています。"), std::string::npos);
    EXPECT_EQ(Lists(), lists);

    ASSERT_TRUE(run->Press("リトライ"));
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    EXPECT_EQ(test_support::OpenBoxes(), (std::vector<BoxView>{{"2件のプレゼントを受け取りました。", {"OK"}}}));
    const auto receives = Requests("/api/user/inbox_present/receive");
    ASSERT_EQ(receives.size(), 2u);
    EXPECT_EQ(CodesSent(), codes);
    ASSERT_TRUE(run->Press("OK"));
    WaitForReload(lists);
    EXPECT_EQ(List()->NumberOfCells(), 0);
}

// While the list is asked for again after a receive, rows that glide into view have no row behind them
// any more: they show nothing until the answer comes, and the answer fills the list.
TEST_F(InboxWindowTest, RowsGlidingIntoViewWhileTheListIsAskedForAgainShowNothing) {
    StartWithAccount();
    Give(Gems(30));
    OpenHomeWithDrawer();
    OpenInbox();
    server->Admin("POST", "/faults", ojson{{"path", "/api/user/inbox_present/list"}, {"hold", true}});
    ASSERT_TRUE(run->Press("HomeDrawer/Drawer/InboxWindow/AllReceiveButton"));
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {240}));
    ASSERT_TRUE(run->Press("OK"));
    // The list is asked for again and its answer held; the flick starts once the server holds it, so the
    // glide runs while the answer waits however long the request took to arrive.
    ASSERT_TRUE(run->RunUntil([this] { return server->Admin("GET", "/faults")["held"] == 1; }, {240}));
    const std::optional<engine::Vector2> centre = run->driver.ScreenPointOf(List()->gameObject());
    ASSERT_TRUE(centre);
    run->driver.Flick(*centre, {centre->x, centre->y + 300});
    ASSERT_TRUE(List()->IsScrolling()) << "the list glides while its answer waits";
    std::vector<int> before;
    for (engine::RecyclingScrollerCell* cell : List()->ActiveCells()) before.push_back(cell->dataIndex());
    const float position = List()->ScrollPosition();

    ASSERT_TRUE(run->RunUntil([this] { return !List()->IsScrolling(); }, {300}));
    ASSERT_GT(List()->ScrollPosition(), position + 2 * game::HomeDrawerScene::InboxRowHeight) << "rows came into view";
    for (engine::RecyclingScrollerCell* cell : List()->ActiveCells())
        EXPECT_TRUE(std::find(before.begin(), before.end(), cell->dataIndex()) != before.end())
            << "row " << cell->dataIndex() << " came into view with a present";

    server->Admin("POST", "/faults/release");
    ASSERT_TRUE(run->RunUntil([this] { return Idle() && server->Admin("GET", "/faults")["held"] == 0; }, {240}));
    run->Step(2);
    EXPECT_EQ(List()->NumberOfCells(), 0);
    EXPECT_TRUE(List()->ActiveCells().empty());
    EXPECT_TRUE(Shown("NoPresent"));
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
