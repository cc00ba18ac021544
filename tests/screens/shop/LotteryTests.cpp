// The lottery shop: the rows built from its slots on real master rows, and its state driven through the
// UI test driver once a setup step has given the shop's controller a tab for the sample content's lottery
// shop (the scene's own build gives none), with purchases over the wire to the test server.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "ShopTestSupport.h"
#include "data/DatabaseAccess.h"
#include "engine/Audio.h"
#include "screens/shop/ShopBoxes.h"
#include "screens/shop/LotteyShopState.h"
#include "ui/TextPictograph.h"

namespace game::shop_tests {
namespace {

std::string ExpTag() { return TextPictographExtensions::ToPictographTag(TextPictograph::Exp); }
std::string GemTag() { return TextPictographExtensions::ToPictographTag(TextPictograph::Gem); }

constexpr const char* LotteryBuyPath = "/api/shop/lottery/merchandise/buy";
constexpr const char* BasicBuyPath = "/api/shop/basic/merchandise/buy";
constexpr int LotteryShopId = 2;  // the sample content's lottery shop: slots 1 and 2 offer 経験値の玉, slot 3 こぎつね

// The master row of a shop.
game::Shop ShopRow(int id) {
    for (const game::Shop& shop : DatabaseAccess::SelectFrom<game::Shop>().ToList())
        if (shop.id == id) return shop;
    ADD_FAILURE() << "no shop " << id;
    return {};
}

// ---- The rows of a lottery shop --------------------------------------------------------------------

// What a built row holds, beside what every lottery row holds.
struct LotteryRow {
    int lotteryId;
    int merchandiseId;
    std::string name;
    int imageId;
    int number;
    std::string description;
    int badgeId;
    ShopCostType costType;
    int cost;
    int stageId;
    std::string stageName;
    int rank;
    std::vector<int> contentIds;  // in ContentList order

    bool operator==(const LotteryRow&) const = default;
};

void PrintTo(const LotteryRow& r, std::ostream* out) {
    *out << "{slot " << r.lotteryId << ", merchandise " << r.merchandiseId << " " << r.name << ", image " << r.imageId
         << ", x" << r.number << ", \"" << r.description << "\", badge " << r.badgeId << ", cost "
         << static_cast<int>(r.costType) << ":" << r.cost << ", stage " << r.stageId << " " << r.stageName << ", rank "
         << r.rank << ", contents";
    for (int id : r.contentIds) *out << " " << id;
    *out << "}";
}

LotteryRow Read(const ShopMerchandisesScrollerData& row) {
    LotteryRow read{row.ShopLotteryId, row.MerchandiseId, row.MerchandiseName, row.MerchandiseImageId,
                    row.MerchandiseNumber, row.MerchandiseDescription, row.BadgeImageId, row.CostType, row.Cost,
                    row.BuyConditionStageId, row.BuyConditionStageName, row.BuyConditionUserRank, {}};
    for (const ShopMerchandiseContent& content : row.ContentList) read.contentIds.push_back(content.content_id);
    return read;
}

void AddLotteryMerchandise(int id, int group, const std::string& name, int contentGroup, int costType, int costItem,
                           int cost, const std::string& conditions = "0, '', 0") {
    Sql("INSERT INTO ShopLotteryMerchandise (id, group_id, name, description, shop_merchandise_content_group_id, "
        "merchandise_resource_id, display_badge_resource_id, display_merchandise_quantity, cost_type, cost_item_id, "
        "cost_quantity, weight, buy_condition_stage_id, buy_condition_stage_name, buy_condition_user_rank) VALUES (" +
        std::to_string(id) + ", " + std::to_string(group) + ", '" + name + "', '" + name + "の説明', " +
        std::to_string(contentGroup) + ", " + std::to_string(id + 10) + ", " + std::to_string(id % 3) + ", " +
        std::to_string(id % 5) + ", " + std::to_string(costType) + ", " + std::to_string(costItem) + ", " +
        std::to_string(cost) + ", 10, " + conditions + ")");
}

TEST_F(ShopTest, ALotteryShopHasARowPerSlotFromTheFirstMerchandiseOfItsGroup) {
    // Shop 50 has four slots; the sample's lottery shop 2 has its own. Group 500 holds two merchandise
    // (the first has no cost item, the second has item 22), group 501 one (which names another cost item
    // and has conditions), group 599 none.
    Sql("INSERT INTO Shop (id, name, shop_type, display_forever, display_start_at, display_end_at, sort_order) VALUES "
        "(50, 'くじ屋', 3, 1, '2024-01-01T00:00:00.000+09:00', '2099-01-01T00:00:00.000+09:00', 9)");
    Sql("INSERT INTO ShopLottery (id, shop_id, shop_lottery_merchandise_group_id, place) VALUES "
        "(50, 50, 500, 1), (51, 50, 501, 2), (52, 50, 599, 3), (53, 50, 500, 4)");
    AddLotteryMerchandise(500, 500, "福袋", 700, 2, 0, 800);
    AddLotteryMerchandise(501, 500, "二番目", 701, 3, 22, 5);
    AddLotteryMerchandise(502, 501, "札", 701, 1, 21, 7, "3, '古い神社', 12");
    // Group 700: priorities 2, 1, 1 in table order; group 701 one content.
    Sql("INSERT INTO ShopMerchandiseContent (id, group_id, priority, content_type, content_id, quantity) VALUES "
        "(700, 700, 2, 2, 31, 1), (701, 700, 1, 2, 32, 1), (702, 700, 1, 2, 33, 1), (703, 701, 1, 1, 10, 1)");

    ShopSceneDataModel model;
    model.InitLotteryData(ShopRow(50));

    const std::vector<LotteryRow> expected = {
        // Slots in table order; a slot whose group has no merchandise has no row.
        {50, 500, "福袋", 510, 0, "福袋の説明", 2, ShopCostType::Experience, 800, 0, "", 0, {32, 33, 31}},
        {51, 502, "札", 512, 2, "札の説明", 1, ShopCostType::Item, 7, 3, "古い神社", 12, {10}},
        {53, 500, "福袋", 510, 0, "福袋の説明", 2, ShopCostType::Experience, 800, 0, "", 0, {32, 33, 31}},
    };
    std::vector<LotteryRow> built;
    for (const auto& row : model.merchandisesData[50]) {
        built.push_back(Read(*row));
        // What every lottery row holds: no cost item, limit or sale mark, purchasable for ever.
        EXPECT_EQ(row->CostItemId, 0) << row->MerchandiseName;
        EXPECT_EQ(row->LimitBuyCount, 0) << row->MerchandiseName;
        EXPECT_FALSE(row->IsSale) << row->MerchandiseName;
        EXPECT_TRUE(row->IsPurchasableForever) << row->MerchandiseName;
        EXPECT_EQ(row->ShopType, ShopType::Lottery) << row->MerchandiseName;
        EXPECT_TRUE(row->IsAppear()) << row->MerchandiseName;
    }
    EXPECT_EQ(built, expected);
    EXPECT_EQ(model.GetShopType(50), ShopType::Lottery);
    ASSERT_EQ(model.TabsAreaData().TabDataList.size(), 1u);
    const ShopTab::DataModel& tab = model.TabsAreaData().TabDataList.front();
    EXPECT_EQ(tab.ShopId, 50);
    EXPECT_EQ(tab.TabName, "くじ屋");
    // The first lottery merchandise of the table that costs an item, whichever group it is in.
    EXPECT_EQ(tab.CostItemId, 22);
    // The sample's lottery shop is not touched.
    EXPECT_EQ(model.merchandisesData.count(LotteryShopId), 0u);
}

// ---- The lottery state -----------------------------------------------------------------------------

class LotteryShopTest : public ShopTest {
public:
    // The shop up on its Basic shop, then (the setup step) given a tab for the lottery shop, which the
    // player taps.
    void OpenLotteryShop() {
        OpenShop();
        ShopSceneController* shop = Shop();
        shop->Model().InitLotteryData(ShopRow(LotteryShopId));
        ShopTab* tab = shop->tabsArea->AddTab(shop->Model().TabsAreaData().TabDataList.back());
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(run->driver.Press(tab->button->gameObject())) << "the lottery tab takes no tap";
        ASSERT_TRUE(run->RunUntil([this] { return Shop()->CurrentState() == ShopSceneController::States::Lottery; }));
        run->Step(2);
        ASSERT_NE(dynamic_cast<LotteyShopState*>(Shop()->GetState(ShopSceneController::States::Lottery)), nullptr);
    }

    ShopMerchandiseViewBase* SlotCell(int lotteryId) {
        for (ShopMerchandiseViewBase* view : Cells())
            if (view->scrollerData && view->scrollerData->ShopLotteryId == lotteryId) return view;
        return nullptr;
    }
    [[nodiscard]] ::testing::AssertionResult TapSlot(int lotteryId) {
        return TapView(SlotCell(lotteryId), "slot " + std::to_string(lotteryId));
    }

    // The account's offer of merchandise 1 in slot 2, on both sides.
    void OfferSlotTwo() {
        ServerOperation("UserShopLotteryMerchandise",
                        ojson{{"record_id", 1}, {"shop_lottery_id", 2}, {"shop_lottery_merchandise_id", 1}, {"is_bought", 0}});
    }

    std::vector<std::string> SoundsPlayed() {
        std::vector<std::string> clips;
        for (const auto& play : run->engine.Get<engine::AudioSystem>().Played()) clips.push_back(play.clip);
        return clips;
    }

    ojson Requests(const char* path) { return Server().Admin("GET", std::string("/requests?path=") + path)["requests"]; }
};

TEST_F(LotteryShopTest, APurchaseNamesTheSlotAndItsMerchandiseAndTheRowsAndBalancesFollowTheServer) {
    OfferSlotTwo();
    OpenLotteryShop();
    // Slots 1 and 2 offer the first merchandise of group 1; slot 3 the first of group 2.
    std::vector<int> slots;
    for (ShopMerchandiseViewBase* view : Cells()) slots.push_back(view->scrollerData->ShopLotteryId);
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 3}));
    const int heldBefore = ShopBoxes::HeldItem(27);
    const std::int64_t experienceBefore = UserPlayingStatus::Shared()->exp;
    ASSERT_EQ(experienceBefore, 1000);

    ASSERT_TRUE(TapSlot(2));
    ASSERT_NE(DetailBox(), nullptr);
    EXPECT_EQ(DetailBox()->Title(), "経験値の玉");
    ASSERT_TRUE(TapBuy());
    ASSERT_EQ(test_support::OpenBoxes().size(), 2u);
    EXPECT_EQ(test_support::OpenBoxes().back(),
              test_support::BoxView(ExpTag() + "800を消費して経験値の玉を入手します\n\nよろしいですか？",
                                    {"購入する\n" + ExpTag() + "800"}, "", true));
    const size_t soundsBefore = SoundsPlayed().size();
    ASSERT_TRUE(TapFrontButton());
    ASSERT_TRUE(run->RunUntil([this] { return Messages() == std::vector<std::string>{"経験値の玉を\n購入しました！"}; }))
        << "the purchased box did not come up alone";
    ASSERT_TRUE(Idle());
    run->Step(2);

    // One lottery purchase of slot 2's merchandise went out, and no basic one.
    const ojson sent = Requests(LotteryBuyPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(ojson::parse(sent[0]["body"].get<std::string>()),
              (ojson{{"shop_lottery_id", 2}, {"shop_lottery_merchandise_id", 1}}));
    EXPECT_TRUE(Requests(BasicBuyPath).empty());
    // No purchase sound.
    const std::vector<std::string> sounds = SoundsPlayed();
    EXPECT_TRUE(std::none_of(sounds.begin() + static_cast<std::ptrdiff_t>(soundsBefore), sounds.end(),
                             [](const std::string& clip) { return clip.rfind("025", 0) == 0; }))
        << "the purchase sound played";

    // The price and the content, as the server's operation brought them; the offer is bought on both sides.
    EXPECT_EQ(UserPlayingStatus::Shared()->exp, experienceBefore - 800);
    EXPECT_EQ(ShopBoxes::HeldItem(27), heldBefore + 1);
    const std::vector<std::string> status = ServerRows("UserPlayingStatus");
    ASSERT_EQ(status.size(), 1u);
    EXPECT_NE(status[0].find("exp=200"), std::string::npos) << status[0];
    const auto offers = DatabaseAccess::SelectFrom<UserShopLotteryMerchandise>().ToList();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_TRUE(offers[0].is_bought);
    // The rows and the header were read again at the completion.
    ASSERT_NE(SlotCell(2), nullptr);
    EXPECT_EQ(SlotCell(2)->simpleDetailParam->text, std::to_string(heldBefore + 1) + "個");
    HeaderSceneController* header = HeaderSceneController::Find();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->exp->text, "200");
    EXPECT_FALSE(Shop()->GetState(ShopSceneController::States::Lottery)->IsApiCalling());
}

TEST_F(LotteryShopTest, AFailedPurchaseIsTheAPIManagersAndTheConfirmButtonBuysAgain) {
    OpenLotteryShop();
    // A shop maintenance answer: the API manager's own box, not the Basic state's way home.
    FailNext(LotteryBuyPath, 10, "15:00まで");
    ASSERT_TRUE(TapSlot(2));
    ASSERT_TRUE(TapBuy());
    ASSERT_TRUE(TapFrontButton());
    ASSERT_TRUE(run->RunUntil([this] {
        const auto boxes = test_support::OpenBoxes();
        return !boxes.empty() && boxes.back().message == "ショップはメンテナンス中です。\n15:00まで";
    }));
    EXPECT_EQ(test_support::OpenBoxes().back().buttons, std::vector<std::string>{"OK"});
    ASSERT_TRUE(Tap("OK"));
    ASSERT_TRUE(Idle()) << "the failed purchase is still queued";
    run->Step(5);
    EXPECT_EQ(run->Screens().back(), "Shop");
    // The detail and confirm boxes are still open; with the offer made, the confirm button buys.
    ASSERT_EQ(test_support::OpenBoxes().size(), 2u);
    OfferSlotTwo();
    ASSERT_TRUE(TapFrontButton());
    ASSERT_TRUE(run->RunUntil([this] { return Messages() == std::vector<std::string>{"経験値の玉を\n購入しました！"}; }))
        << "the second press bought nothing";
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Requests(LotteryBuyPath).size(), 2u);
    EXPECT_EQ(UserPlayingStatus::Shared()->exp, 200);
}

// ---- Its balance checks ----------------------------------------------------------------------------

struct LotteryShortageCase {
    const char* name;
    int slot;              // slot 1: 800 experience; slot 3: 500 gems
    std::string setup;     // SQL leaving the player short
    std::string message;   // without the pictograph
    bool pictographIsExp;
    int shownAfter;        // the shop shown after "ショップへ"
};

void PrintTo(const LotteryShortageCase& c, std::ostream* out) { *out << c.name; }

class LotteryShortage : public LotteryShopTest, public ::testing::WithParamInterface<LotteryShortageCase> {};

TEST_P(LotteryShortage, TheShopButtonClosesOnlyTheShortageBox) {
    const LotteryShortageCase& c = GetParam();
    // A Basic shop that sells experience, after shop 1.
    Sql("INSERT INTO Shop (id, name, shop_type, display_forever, display_start_at, display_end_at, sort_order) VALUES "
        "(3, 'お店3', 1, 1, '2024-01-01T00:00:00.000+09:00', '2099-01-01T00:00:00.000+09:00', 5)");
    AddMerchandise({.id = 103, .contentType = 3, .contentId = 0, .quantity = 500, .sortOrder = 1, .shopId = 3});
    // Slot 3's stage condition met.
    Sql("INSERT INTO UserStage (stage_id, is_cleared) VALUES (5, 1)");
    Sql(c.setup);
    UserPlayingStatus::ReselectShared();
    OpenLotteryShop();
    ASSERT_TRUE(TapSlot(c.slot));
    ASSERT_TRUE(TapBuy());
    ASSERT_EQ(test_support::OpenBoxes().size(), 2u);
    EXPECT_EQ(test_support::OpenBoxes().back(),
              test_support::BoxView((c.pictographIsExp ? ExpTag() : GemTag()) + c.message, {"ショップへ"}, "", true));
    ASSERT_TRUE(Tap("ショップへ"));
    run->Step(3);
    ASSERT_EQ(test_support::OpenBoxes().size(), 1u);
    EXPECT_NE(DetailBox(), nullptr) << "the detail box stays open";
    EXPECT_EQ(Shop()->CurrentShopId(), c.shownAfter);
    EXPECT_TRUE(Requests(LotteryBuyPath).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LotteryShortage,
    ::testing::Values(LotteryShortageCase{"ExperienceOpensTheShopSellingIt", 1, "UPDATE UserPlayingStatus SET exp = 799",
                                          "800が足りません\nショップで購入しますか？", true, 3},
                      LotteryShortageCase{"GemsKeepTheShownShop", 3,
                                          "UPDATE UserPlayingStatus SET free_gem = 499, android_pay_gem = 0",
                                          "500が足りません\nショップで購入しますか？", false, LotteryShopId}),
    ::testing::PrintToStringParamName());

}  // namespace
}  // namespace game::shop_tests
