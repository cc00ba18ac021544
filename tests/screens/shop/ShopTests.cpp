// The shop over the sample content with an account on the test server, driven through the UI test
// driver: the tabs and the list, the cells' texts, the selection checks, and purchases over the wire
// (the success box, the balances and counts the server's operation brings, a dropped purchase, the
// shop maintenance answer), the experience shortage's way to a shop that sells experience, the rows
// taking taps again after the shop comes back, and a shop outside its display window.
#include <gtest/gtest.h>

#include "ShopTestSupport.h"
#include "data/DatabaseAccess.h"
#include "engine/TextFormat.h"
#include "screens/shop/BasicShopState.h"
#include "screens/shop/CharacterMerchandiseView.h"
#include "screens/shop/ShopBoxes.h"
#include "screens/shop/ShopState.h"
#include "screens/shop/ShopTab.h"
#include "screens/header/HeaderSceneController.h"
#include "ui/TextHelper.h"
#include "ui/TextPictograph.h"

namespace game::shop_tests {
namespace {

// Opens the shop on the fixture's fresh account, acts on it through taps, and checks the boxes and
// cells shown, the local tables and the rows the test server holds. Tests that need other data
// write it with SQL before the shop is opened, so it is there when the shop first reads its
// tables; a change to the playing status also needs its shared row selected again. A purchase runs
// from the cell through the detail box to the confirm box, and balances are read after the request
// queue has drained. Tests of display windows set dates relative to the game clock or move the
// clock, then step frames.
std::string GemTag() { return TextPictographExtensions::ToPictographTag(TextPictograph::Gem); }
std::string ExpTag() { return TextPictographExtensions::ToPictographTag(TextPictograph::Exp); }

// A Basic shop with one merchandise of the given content (500 of it for 10 gems), on sale for ever unless
// a window is given.
void AddShop(int shopId, int sortOrder, int contentType, const std::string& window = "1, '2024-01-01T00:00:00.000+09:00', "
                                                                                     "'2099-01-01T00:00:00.000+09:00'") {
    const std::string id = std::to_string(shopId);
    // The window text fills three columns at once: display_forever, the start and the end. A
    // caller with its own window therefore passes all three in that order, with 0 first so that
    // the dates count.
    Sql("INSERT INTO Shop (id, name, shop_type, display_forever, display_start_at, display_end_at, sort_order) VALUES (" +
        id + ", 'お店" + id + "', 1, " + window + ", " + std::to_string(sortOrder) + ")");
    // The merchandise id is derived from the shop's, so shop 3 sells merchandise 103. A test can
    // find the cell by that number, and two added shops do not collide.
    AddMerchandise({.id = 100 + shopId, .contentType = contentType, .contentId = 0, .quantity = 500, .sortOrder = 1,
                    .shopId = shopId});
}

// ---- Tabs and list ---------------------------------------------------------------------------------

TEST_F(ShopTest, OneTabPerBasicShopTheFirstVisibleOneComesUpAndItsRowsFillTheCells) {
    // A Basic shop sorted first whose window has ended: its tab is hidden and passed over.
    AddShop(3, 0, 3, "0, '2024-01-01T00:00:00.000+09:00', '2025-01-01T00:00:00.000+09:00'");
    // A fatal assertion inside OpenShop returns from OpenShop alone and the test carries on, so
    // the null check that follows is what stops it before the shop is dereferenced.
    OpenShop();
    ASSERT_NE(Shop(), nullptr);
    // Sort order 0 puts shop 3 ahead of shop 1, but its window ended in 2025 and the clock stands
    // in January 2026, so the first tab in order is not the one chosen.
    EXPECT_EQ(ShownTabs(), std::vector<int>{1}) << "the Lottery shop 2 has no tab, shop 3 is outside its window";
    EXPECT_EQ(run->driver.Find("Shop/Tabs/Tab2"), nullptr);
    // Starts false and turns true when shop 3's tab exists and is inactive, so a tab that was
    // never made fails the check as well as one that is shown.
    bool hiddenTab = false;
    for (const auto& child : run->driver.Find("Shop/Tabs")->Children())
        if (auto* tab = child->GetComponent<ShopTab>(); tab && tab->GetShopId() == 3) hiddenTab = !child->activeSelf();
    EXPECT_TRUE(hiddenTab) << "shop 3 has a hidden tab";
    EXPECT_EQ(Shop()->CurrentShopId(), 1);
    // The default of 1 stands for a shop not yet seen. Reading 1 here means that nothing stored 0
    // for shop 3, which is what switching to it would have done.
    EXPECT_EQ(Prefs::GetInt("IsNewShop3", 1), 1) << "the hidden shop was switched on";
    ASSERT_NE(HeaderSceneController::Find(), nullptr);
    EXPECT_EQ(HeaderSceneController::Find()->SceneName(), "ショップ");
    EXPECT_FALSE(Shop()->merchandiseEmptyMessageObject->activeSelf());

    std::vector<int> ids;
    for (ShopMerchandiseViewBase* view : Cells()) ids.push_back(view->scrollerData->MerchandiseId);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
    // Four rows at three to a cell round up to two cells, the second holding one row.
    EXPECT_EQ(Shop()->scrollerController->scroller->NumberOfCells(), 2) << "three merchandise to a cell";

    ShopMerchandiseViewBase* potion = Cell(1);
    ASSERT_NE(potion, nullptr);
    EXPECT_EQ(potion->merchandiseName->text, "統率力回復薬");
    EXPECT_EQ(potion->cost->text, GemTag() + "50");
    EXPECT_TRUE(potion->cost->gameObject()->activeSelf());
    EXPECT_EQ(potion->remainingNumber->text, "<size=12>のこり</size>\n5個");
    EXPECT_EQ(potion->simpleDetailTitle->text, "所持数");
    // The expected count is read from the player's items instead of written as a number, because
    // the starting items come from the server's answer to the account creation.
    EXPECT_EQ(potion->simpleDetailParam->text, std::to_string(ShopBoxes::HeldItem(7)) + "個");
    ShopMerchandiseViewBase* scrolls = Cell(3);
    ASSERT_NE(scrolls, nullptr);
    EXPECT_EQ(scrolls->salesPromotion->text, "セール中!!");
    // An unmet condition replaces the price with the locked status text, so the cost object must
    // be off while the status is filled. The cell still takes taps; the stage condition tests rely
    // on that.
    EXPECT_FALSE(scrolls->cost->gameObject()->activeSelf()) << "the stage condition is unmet";
    EXPECT_EQ(scrolls->merchandiseStatus->text,
              engine::Format("{0}購入できません", TextPictographExtensions::ToPictographTag(TextPictograph::Lock)));

    // Opening the shop marked it seen: its badge is gone and stays gone.
    EXPECT_EQ(Prefs::GetInt("IsNewShop1", 1), 0);
    ShopTab* tab = run->driver.Find("Shop/Tabs/Tab1")->GetComponent<ShopTab>();
    EXPECT_FALSE(tab->promotion->gameObject()->activeSelf());
    EXPECT_TRUE(tab->button->Selected());
    // Shop 1 sells merchandise for item 22: its tab names the item and shows how many the player holds.
    ASSERT_NE(tab->simplePropertylName, nullptr);
    EXPECT_EQ(tab->simplePropertylName->text, "所持数");
    EXPECT_EQ(tab->simplePropertyParam->text, std::to_string(ShopBoxes::HeldItem(22)));
    EXPECT_EQ(tab->tabName->text, TextHelper::GetTagFromItemID(22) + "ショップ");
}

TEST_F(ShopTest, ABasicShopWithoutMerchandiseShowsTheEmptyMessageAndReselectingOnlyMarksItSeen) {
    // Inserted directly because AddShop always adds a merchandise, and this shop must have none.
    // Sort order 5 still places it after shop 1, so it is not the shop that comes up first.
    Sql("INSERT INTO Shop (id, name, shop_type, display_forever, display_start_at, display_end_at, sort_order) VALUES "
        "(3, 'からっぽ', 1, 1, '2024-01-01T00:00:00.000+09:00', '2099-01-01T00:00:00.000+09:00', 5)");
    OpenShop();
    ASSERT_EQ(ShownTabs(), (std::vector<int>{1, 3}));
    // Having a visible tab does not mark a shop seen. The flag stays at its default of 1 until the
    // tab is pressed, and reads 0 afterwards.
    EXPECT_EQ(Prefs::GetInt("IsNewShop3", 1), 1);
    ASSERT_TRUE(run->driver.Press(run->driver.Find("Shop/Tabs/Tab3")));
    run->Step(3);
    EXPECT_EQ(Shop()->CurrentShopId(), 3);
    EXPECT_TRUE(Shop()->merchandiseEmptyMessageObject->activeSelf());
    EXPECT_TRUE(Cells().empty());
    EXPECT_EQ(Prefs::GetInt("IsNewShop3", 1), 0);
}

TEST_F(ShopTest, AShopSellingForGemsHasAPlainTabAndAShopNotYetOpenAHiddenOne) {
    AddShop(3, 5, static_cast<int>(ContentType::Experience));
    // Taken from the game clock, not the machine's, since the shop's window is judged by game
    // time. An hour ahead leaves the shop closed for the whole test.
    const engine::DateTime opens = RealTime::Now() + engine::TimeSpan::FromHours(1);
    AddShop(4, 6, static_cast<int>(ContentType::Experience),
            "0, '" + DatabaseDate::ToText(opens) + "', '2099-01-01T00:00:00.000+09:00'");
    OpenShop();
    EXPECT_EQ(ShownTabs(), (std::vector<int>{1, 3}));
    ShopTab* plain = run->driver.Find("Shop/Tabs/Tab3")->GetComponent<ShopTab>();
    EXPECT_EQ(plain->tabName->text, "お店3");
    // Shop 1's tab has this field because its merchandise is sold for an item. Shop 3 sells for
    // gems, so its tab comes from a template where the field is null, and code using it must check
    // first.
    EXPECT_EQ(plain->simplePropertylName, nullptr) << "the normal template has no owned count";
    EXPECT_FALSE(plain->remainingDate->gameObject()->activeSelf()) << "shown for ever";
    EXPECT_TRUE(plain->promotion->gameObject()->activeSelf()) << "not opened yet";
}

TEST_F(ShopTest, SevenRowsFillThreeCellsTheLastWithOneRowAndTwoEmptyPositions) {
    // Three more rows join the four of the sample, making seven. Using the id as the sort order
    // puts them last, so 302 is the seventh row: index 6, which is cell 2, position 0.
    for (int id : {300, 301, 302}) AddMerchandise({.id = id, .contentType = 2, .contentId = 7, .sortOrder = id});
    OpenShop();
    ASSERT_EQ(Shop()->scrollerController->scroller->NumberOfCells(), 3);
    ShopMerchandisesCellView* last = nullptr;
    // The scroller hands out the cells it currently shows, so the wanted one is picked by its data
    // index and not by its place in this list.
    for (engine::RecyclingScrollerCell* cell : Shop()->scrollerController->scroller->ActiveCells())
        if (cell->dataIndex() == 2) last = dynamic_cast<ShopMerchandisesCellView*>(cell);
    ASSERT_NE(last, nullptr) << "the third cell is not shown";
    ASSERT_NE(last->switchers[0]->Shown(), nullptr);
    EXPECT_EQ(last->switchers[0]->Shown()->scrollerData->MerchandiseId, 302);
    EXPECT_EQ(last->switchers[1]->Shown(), nullptr);
    EXPECT_EQ(last->switchers[2]->Shown(), nullptr);
}

// One remaining time for the shop's window, and whether a minute passing must change the time kept
// by its tab.
struct CountdownCase {
    const char* name;
    engine::TimeSpan left;  // of the shop's window when the shop opens
    bool rewritten;         // the tab's time is written again a minute later
};

// GoogleTest finds this by argument type, and PrintToStringParamName turns its output into the
// test's name suffix. Case names must therefore be unique and made of letters, digits or
// underscores.
void PrintTo(const CountdownCase& c, std::ostream* out) { *out << c.name; }

class TabCountdown : public ShopTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(TabCountdown, RewritesTheTimeWhenTheMinuteChangesOutsideTheHours) {
    const engine::DateTime opened = RealTime::Now();
    const engine::DateTime end = opened + GetParam().left;
    AddShop(3, 5, static_cast<int>(ContentType::Experience),
            "0, '2024-01-01T00:00:00.000+09:00', '" + DatabaseDate::ToText(end) + "'");
    OpenShop();
    ShopTab* tab = run->driver.Find("Shop/Tabs/Tab3")->GetComponent<ShopTab>();
    ASSERT_TRUE(tab->remainingDate->gameObject()->activeSelf());
    // A copy, because the model's own value may be replaced during the steps below. The comparison
    // is on this value and not on the label's text.
    const engine::TimeSpan written = tab->model.DisplayRemainingDate;
    // With 2 days and 5 minutes left, the minute leaves 2 days and 4 minutes and the time is
    // written again. With 3 hours left, it leaves 2 hours 59 minutes and the value stays as it
    // was.
    RealTime::SetReferenceDate(RealTime::Now() + engine::TimeSpan::FromMinutes(1));
    run->Step(2);
    EXPECT_EQ(tab->model.DisplayRemainingDate != written, GetParam().rewritten);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TabCountdown,
    ::testing::Values(CountdownCase{"TwoDaysAndFiveMinutes", engine::TimeSpan::FromMinutes(2 * 24 * 60 + 5), true},
                      CountdownCase{"ThreeHours", engine::TimeSpan::FromHours(3), false}),
    ::testing::PrintToStringParamName());

TEST_F(ShopTest, AShopListsAtMostTheFirst999MerchandiseBySortOrder) {
    // The recursive query counts from 1 to 1200, giving ids 1001 to 2200 with sort orders 11 to
    // 1210. They share the sample's content group 1, so no content rows are needed.
    Sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
        "INSERT INTO ShopBasicMerchandise (id, shop_id, name, description, shop_merchandise_content_group_id, "
        "merchandise_resource_id, display_badge_resource_id, display_merchandise_quantity, limit_buy_count, cost_type, "
        "cost_item_id, cost_quantity, is_discount, buy_condition_stage_id, buy_condition_stage_name, "
        "buy_condition_user_rank, sort_order) SELECT 1000 + i, 1, 'x', '', 1, 0, 0, 1, 0, 3, 0, 1, 0, 0, '', 0, 10 + i FROM n");
    OpenShop();
    const auto shown = Shop()->Model().GetListAt(1);
    ASSERT_EQ(shown.size(), 999u);
    EXPECT_EQ(shown.front()->MerchandiseId, 1);
    EXPECT_EQ(shown.back()->MerchandiseId, 1995);  // the four sample rows, then 1001 .. 1995
    // 999 rows at three to a cell fill 333 cells exactly, with no empty position in the last.
    EXPECT_EQ(Shop()->scrollerController->scroller->NumberOfCells(), 333);
}

// ---- Buying over the wire --------------------------------------------------------------------------

TEST_F(ShopTest, AGemPurchaseGoesOverTheWireAndTheRowsAndBalancesFollowTheServersOperation) {
    OpenShop();
    // Both starting values come from the server's account, so the checks below compare
    // differences: 50 gems fewer and one piece more.
    const int heldBefore = ShopBoxes::HeldItem(7);
    const int gemsBefore = UserPlayingStatus::Shared()->TotalGem();
    ASSERT_TRUE(TapCell(1));
    ASSERT_NE(DetailBox(), nullptr);
    EXPECT_EQ(DetailBox()->Title(), "統率力回復薬");
    EXPECT_EQ(DetailBox()->buyButtonText->text, GemTag() + "50");
    EXPECT_TRUE(DetailBox()->buyButton->interactable());
    ASSERT_TRUE(TapBuy());
    // The confirm box opens on top of the detail box, which stays open beneath it. Boxes are
    // listed from back to front, so the last one is the confirm box.
    ASSERT_EQ(test_support::OpenBoxes().size(), 2u);
    EXPECT_EQ(test_support::OpenBoxes().back(),
              test_support::BoxView(GemTag() + "50を消費して統率力回復薬を入手します\n\nよろしいですか？",
                                    {"購入する\n" + GemTag() + "50"}, "", true));
    ASSERT_TRUE(TapFrontButton());
    // Comparing the whole list and not just the front message also proves that the detail and
    // confirm boxes have closed.
    ASSERT_TRUE(run->RunUntil([this] { return Messages() == std::vector<std::string>{"統率力回復薬を\n購入しました！"}; }))
        << "the purchased box did not come up alone";
    // The local rows change through the operation in the server's answer, so the queue must be
    // empty before balances and counts are read.
    ASSERT_TRUE(Idle());
    run->Step(2);

    EXPECT_EQ(UserPlayingStatus::Shared()->TotalGem(), gemsBefore - 50);
    EXPECT_EQ(ShopBoxes::HeldItem(7), heldBefore + 1);
    // The cell is looked up again after the purchase, since a view found earlier need not be the
    // one now showing merchandise 1.
    ASSERT_NE(Cell(1), nullptr);
    EXPECT_EQ(Cell(1)->remainingNumber->text, "<size=12>のこり</size>\n4個");
    EXPECT_EQ(Cell(1)->simpleDetailParam->text, std::to_string(heldBefore + 1) + "個");
    // The header follows the new balance.
    HeaderSceneController* header = HeaderSceneController::Find();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->gem->text, std::to_string(gemsBefore - 50));
    // The server's rows agree with the local ones.
    const std::vector<std::string> counts = ServerRows("UserShopBasicMerchandiseCount");
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_NE(counts[0].find("shop_basic_merchandise_id=1"), std::string::npos) << counts[0];
    EXPECT_NE(counts[0].find("buy_count=1"), std::string::npos) << counts[0];
    const std::vector<std::string> status = ServerRows("UserPlayingStatus");
    ASSERT_EQ(status.size(), 1u);
    // The whole price comes off free_gem, and the expected figure starts from the total balance.
    // That fits a new account whose gems are all free ones.
    EXPECT_NE(status[0].find("free_gem=" + std::to_string(gemsBefore - 50)), std::string::npos) << status[0];
    const auto local = DatabaseAccess::SelectFrom<UserShopBasicMerchandiseCount>().ToList();
    ASSERT_EQ(local.size(), 1u);
    EXPECT_EQ(local[0].buy_count, 1);
}

TEST_F(ShopTest, AfterADroppedPurchaseTheConfirmButtonBuysAgain) {
    OpenShop();
    // The fault answers one request without processing it. The second press therefore reaches the
    // server normally, and the count row found at the end comes from that press.
    FailNext("/api/shop/basic/merchandise/buy", 11, "15:00まで");
    ASSERT_TRUE(TapCell(1));
    ASSERT_TRUE(TapBuy());
    ASSERT_TRUE(TapFrontButton());
    ASSERT_TRUE(run->RunUntil([this] {
        const auto messages = Messages();
        return !messages.empty() && messages.back() == "ガチャとショップはメンテナンス中です。\n15:00まで";
    }));
    ASSERT_TRUE(Tap("OK"));
    // The dropped request must leave the queue before the confirm button is pressed again,
    // otherwise the later purchase could not be told apart from a resend of the first.
    ASSERT_TRUE(Idle()) << "the failed purchase is still queued";
    run->Step(5);
    // The detail and confirm boxes are still open; the confirm button works again.
    ASSERT_EQ(test_support::OpenBoxes().size(), 2u);
    ASSERT_TRUE(TapFrontButton());
    ASSERT_TRUE(run->RunUntil([this] { return Messages() == std::vector<std::string>{"統率力回復薬を\n購入しました！"}; }))
        << "the second press bought nothing";
    ASSERT_TRUE(Idle());
    EXPECT_EQ(ServerRows("UserShopBasicMerchandiseCount").size(), 1u);
}

TEST_F(ShopTest, AShopMaintenanceAnswerCancelsThePurchaseAndLeadsHome) {
    OpenShop();
    // Code 10 differs from code 11 above: the box cannot be cancelled, its one button leads to the
    // home screen, and no box of the shop is left to retry from.
    FailNext("/api/shop/basic/merchandise/buy", 10, "15:00まで");
    ASSERT_TRUE(TapCell(1));
    ASSERT_TRUE(TapBuy());
    ASSERT_TRUE(TapFrontButton());
    ASSERT_TRUE(run->RunUntil([this] {
        const auto boxes = test_support::OpenBoxes();
        return !boxes.empty() && boxes.back().message == "ショップはメンテナンス中です。\n15:00まで\n購入はキャンセルされます。";
    }));
    EXPECT_EQ(test_support::OpenBoxes().back().buttons, std::vector<std::string>{"ぽむたの\nへや"});
    EXPECT_FALSE(test_support::OpenBoxes().back().cancelable);
    ASSERT_TRUE(Tap("ぽむたの\nへや"));
    ASSERT_TRUE(run->RunUntilScreen("Home"));
    EXPECT_TRUE(test_support::OpenBoxes().empty());
    // Leaving for home must also discard the request; one left in the queue could still be sent
    // and buy after the player was told of the cancellation.
    EXPECT_TRUE(api->RequestQueue().empty());
    EXPECT_TRUE(ServerRows("UserShopBasicMerchandiseCount").empty());
}

// ---- The experience shortage -----------------------------------------------------------------------

struct ShortageCase {
    const char* name;
    bool experienceShop;  // a second shop sells experience
    int shownAfter;       // the shop shown after "ショップへ"
};

void PrintTo(const ShortageCase& c, std::ostream* out) { *out << c.name; }

class ExperienceShortage : public ShopTest, public ::testing::WithParamInterface<ShortageCase> {};

TEST_P(ExperienceShortage, ShopButtonOpensAShopSellingExperienceOrStays) {
    // Sort order 5 keeps shop 1 first, so the shop opens on 1 in both cases and ending on 3 can
    // come from nothing but the button.
    if (GetParam().experienceShop) AddShop(3, 5, static_cast<int>(ContentType::Experience));
    OpenShop();
    ASSERT_TRUE(TapCell(2));  // 3000 experience; the new player has 1000
    ASSERT_TRUE(TapBuy());
    ASSERT_EQ(test_support::OpenBoxes().size(), 2u);
    // The message names the full price of 3000, not the 2000 the player is short of.
    EXPECT_EQ(test_support::OpenBoxes().back().message, ExpTag() + "3000が足りません\nショップで購入しますか？");
    ASSERT_TRUE(Tap("ショップへ"));
    run->Step(3);
    EXPECT_TRUE(test_support::OpenBoxes().empty());
    EXPECT_EQ(Shop()->CurrentShopId(), GetParam().shownAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExperienceShortage,
                         ::testing::Values(ShortageCase{"NoShopSellsExperience", false, 1},
                                           ShortageCase{"ASecondShopSellsExperience", true, 3}),
                         ::testing::PrintToStringParamName());

// ---- Selection checks ------------------------------------------------------------------------------

struct StageCase {
    const char* name;
    // The order matters: with 0 before 1, a check that looked at the first row alone would refuse
    // the purchase.
    std::vector<int> cleared;  // is_cleared of the player's rows of stage 3, in table order
    bool opensDetail;
};

void PrintTo(const StageCase& c, std::ostream* out) { *out << c.name; }

class StageCondition : public ShopTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageCondition, IsMetWhenAnyRowOfTheStageIsCleared) {
    // The rows written here are alike except for is_cleared. An empty list inserts nothing, which
    // covers a player who has no row for the stage.
    for (int cleared : GetParam().cleared)
        Sql("INSERT INTO UserStage (stage_map_schedule_id, stage_category, stage_id, stage_level, is_cleared, "
            "treasure_status, reset_at) VALUES (1, 1, 3, 1, " + std::to_string(cleared) +
            ", 0, '2026-01-01T00:00:00.000+09:00')");
    OpenShop();
    ASSERT_TRUE(TapCell(3));
    if (GetParam().opensDetail) {
        ASSERT_NE(DetailBox(), nullptr);
        EXPECT_EQ(DetailBox()->Title(), "進化の巻物セット");
    } else {
        EXPECT_EQ(test_support::OpenBoxes(),
                  (std::vector<test_support::BoxView>{
                      {"このキャラを購入するには\n古い神社\nをクリアする必要があります。", {"閉じる"}, "", true}}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StageCondition,
                         ::testing::Values(StageCase{"NoRow", {}, false}, StageCase{"OnlyUncleared", {0}, false},
                                           StageCase{"UnclearedThenCleared", {0, 1}, true}),
                         ::testing::PrintToStringParamName());

TEST_F(ShopTest, TheRankConditionNamesTheRankOnly) {
    OpenShop();
    // The new player is below rank 10. The refusal comes at the tap on the cell, so a single box
    // is open and no detail box lies beneath it.
    ASSERT_TRUE(TapCell(4));
    EXPECT_EQ(test_support::OpenBoxes(),
              (std::vector<test_support::BoxView>{
                  {"このキャラを購入するには\nユーザーランク10\nをクリアする必要があります。", {"閉じる"}, "", true}}));
}

struct ItemCapCase {
    const char* name;
    // The purchase adds one piece and is refused when the sum reaches the cap: 997 + 1 = 998
    // passes, while 998 + 1 = 999 is refused.
    int held;  // pieces of item 7 (cap 999); -1: no row
    bool opensDetail;
};

void PrintTo(const ItemCapCase& c, std::ostream* out) { *out << c.name; }

class ItemCap : public ShopTest, public ::testing::WithParamInterface<ItemCapCase> {};

TEST_P(ItemCap, AnItemThatWouldReachItsCapIsRefusedWithTheItemsName) {
    // Removes whatever the account started with, so that -1 really means no row and the insert
    // below leaves a single row for the item.
    Sql("DELETE FROM UserItem WHERE item_id = 7");
    if (GetParam().held >= 0)
        Sql("INSERT INTO UserItem (item_id, quantity) VALUES (7, " + std::to_string(GetParam().held) + ")");
    OpenShop();
    ASSERT_TRUE(TapCell(1));  // one piece of item 7
    if (GetParam().opensDetail) {
        EXPECT_NE(DetailBox(), nullptr);
    } else {
        EXPECT_EQ(test_support::OpenBoxes(),
                  (std::vector<test_support::BoxView>{
                      {"【統率力回復薬】\n所持数が上限に達しているため\n購入できません。", {"閉じる"}, "", true}}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemCap,
                         ::testing::Values(ItemCapCase{"NeverHeld", -1, true}, ItemCapCase{"Held997", 997, true},
                                           ItemCapCase{"Held998", 998, false}),
                         ::testing::PrintToStringParamName());

TEST_F(ShopTest, TheGemShortageBoxClosesEveryBoxAndKeepsTheShownShop) {
    // Both kinds of gem are set so that the total is 10, short of the price of 50. The change is
    // local; the server keeps its own balance, which does not matter as no purchase is sent.
    Sql("UPDATE UserPlayingStatus SET free_gem = 10, android_pay_gem = 0");
    // The balance is read from the shared row held in memory, which would still show the old gems
    // after a bare SQL update.
    UserPlayingStatus::ReselectShared();
    OpenShop();
    ASSERT_TRUE(TapCell(1));
    ASSERT_TRUE(TapBuy());
    ASSERT_EQ(test_support::OpenBoxes().size(), 2u);
    EXPECT_EQ(test_support::OpenBoxes().back().message, GemTag() + "50が足りません\nショップで購入しますか？");
    ASSERT_TRUE(Tap("ショップへ"));
    EXPECT_TRUE(test_support::OpenBoxes().empty());
    // Unlike the experience shortage, this one leads to no other shop: the boxes close and shop 1
    // stays selected.
    EXPECT_EQ(Shop()->CurrentShopId(), 1);
}


// ---- Cells and the detail box ---------------------------------------------------------------------

// A follower merchandise of the player's follower 1 in copies of 5, paid with 100 gems.
void AddFollowerMerchandise() {
    // Content type 1 with id 1 and quantity 5 means five copies of follower 1. Group 200 ties this
    // row to the merchandise inserted next, so the two numbers must stay equal.
    Sql("INSERT INTO ShopMerchandiseContent (id, group_id, priority, content_type, content_id, quantity) "
        "VALUES (200, 200, 1, 1, 1, 5)");
    // A limit_buy_count of 0 means unlimited, which is why the cell is expected to hide its
    // remaining purchases.
    Sql("INSERT INTO ShopBasicMerchandise (id, shop_id, name, description, shop_merchandise_content_group_id, "
        "merchandise_resource_id, display_badge_resource_id, display_merchandise_quantity, limit_buy_count, cost_type, "
        "cost_item_id, cost_quantity, is_discount, buy_condition_stage_id, buy_condition_stage_name, "
        "buy_condition_user_rank, sort_order) VALUES (200, 1, 'なかまセット', '', 200, 0, 0, 5, 0, 3, 0, 100, 0, 0, '', 0, 9)");
}

TEST_F(ShopTest, AFollowerMerchandiseShowsTheFollowersLevelAndQuantityAndNoRemainingPurchases) {
    AddFollowerMerchandise();
    // Fixes the level and plus so that the text is known: level 12 with plus 3 reads 12+3. The
    // update relies on the account already having follower 1.
    Sql("UPDATE UserFollower SET level = 12, plus = 3 WHERE follower_id = 1");
    OpenShop();
    ShopMerchandiseViewBase* view = Cell(200);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(dynamic_cast<CharacterMerchandiseView*>(view), nullptr);
    EXPECT_EQ(view->merchandiseNumber->text, "x5");
    EXPECT_EQ(view->simpleDetailTitle->text, "現在のレベル");
    EXPECT_EQ(view->simpleDetailParam->text, "<size=24>Lv</size>12+3");
    EXPECT_FALSE(view->remainingNumber->gameObject()->activeSelf()) << "an unlimited merchandise";
    ASSERT_TRUE(TapCell(200));
    ASSERT_NE(DetailBox(), nullptr);
    EXPECT_TRUE(DetailBox()->descriptionButton->gameObject()->activeSelf());
    EXPECT_TRUE(DetailBox()->charaImage->gameObject()->activeSelf());
    // The detail box writes the bare number, whereas the cell puts an x before it.
    EXPECT_EQ(DetailBox()->merchandiseNumber->text, "5");
}

TEST_F(ShopTest, AnItemPriceThePlayerCannotPayDisablesTheBuyButton) {
    // Merchandise 4 asks for rank 10, and exactly 10 is enough. Without this the tap would end in
    // the rank refusal and never reach the detail box.
    Sql("UPDATE UserPlayingStatus SET rank = 10");
    UserPlayingStatus::ReselectShared();
    Sql("DELETE FROM UserItem WHERE item_id = 22");
    OpenShop();
    ASSERT_TRUE(TapCell(4));  // ten of item 22
    ASSERT_NE(DetailBox(), nullptr);
    // A price in items that cannot be paid disables the button in advance. A shortage of gems or
    // experience instead leaves it working and is reported by a box after the press.
    EXPECT_FALSE(DetailBox()->buyButton->interactable());
    // The first detail box has to go before the next cell is tapped; left open, it could be
    // mistaken for the new one when the front box is examined.
    MessageBoxManager::Instance()->DismissAll();
    run->Step(2);
    ASSERT_TRUE(TapCell(1));  // gems the player has
    ASSERT_NE(DetailBox(), nullptr);
    EXPECT_TRUE(DetailBox()->buyButton->interactable());
}

// ---- Coming back, and the display window ----------------------------------------------------------

TEST_F(ShopTest, ComingBackTheShownShopsRowsTakeTapsAgain) {
    OpenShop();
    run->stacker->Push("Pool");
    // Waiting for the screen to settle makes sure the shop is really covered by the other one
    // before it is brought back.
    ASSERT_TRUE(run->RunUntil([this] { return run->Settled() && run->Screens().back() == "Pool"; }));
    run->stacker->Pop(2);
    ASSERT_TRUE(run->RunUntil([this] { return run->Settled() && run->Screens().back() == "Shop"; }));
    run->Step(3);
    ASSERT_TRUE(TapCell(1));
    ASSERT_NE(DetailBox(), nullptr) << "the row took no tap after the shop came back";
}

TEST_F(ShopTest, AShopWhoseWindowEndsWhileShownIsLeftAndNoLongerBuyable) {
    // Shop 1 sorted last; shop 3 first, its window ending in 30 minutes.
    const engine::DateTime end = RealTime::Now() + engine::TimeSpan::FromMinutes(30);
    AddShop(3, 0, static_cast<int>(ContentType::Experience),
            "0, '2024-01-01T00:00:00.000+09:00', '" + DatabaseDate::ToText(end) + "'");
    OpenShop();
    ASSERT_EQ(Shop()->CurrentShopId(), 3);
    // Merchandise 103 is the one AddShop made for shop 3. Opening its detail box while the window
    // still runs sets up a purchase that becomes invalid halfway.
    ASSERT_TRUE(TapCell(103));
    ASSERT_NE(DetailBox(), nullptr);
    // The window ends with the detail box open: buying is refused, and the shop gives way to shop 1.
    RealTime::SetReferenceDate(end + engine::TimeSpan::FromMinutes(1));
    // No frame is stepped between moving the clock and this press, so the refusal has to come from
    // a check made at the press itself and not from the shop having already been left.
    ASSERT_TRUE(TapBuy());
    EXPECT_EQ(test_support::OpenBoxes().back().message, ShopState::OutOfPeriodMessage);
    // The switch to shop 1 happens as frames run, so it is waited for and not expected straight
    // after the refusal.
    ASSERT_TRUE(run->RunUntil([this] { return Shop()->CurrentShopId() == 1; }));
    EXPECT_EQ(ShownTabs(), std::vector<int>{1});
    EXPECT_TRUE(ServerRows("UserShopBasicMerchandiseCount").empty());
}

}  // namespace
}  // namespace game::shop_tests
