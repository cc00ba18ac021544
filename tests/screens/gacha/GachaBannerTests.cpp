// The banner of the lobby as the player reads it: the draw buttons in their discount look (the regular
// price crossed out beside the discount price, the balloon, the badges), the time-limited badge of a
// multiple draw and its countdown, the remaining sale time, the hint, the bonus notice and the footer,
// and the rare badge of a tab.
#include <gtest/gtest.h>

#include "GachaTestSupport.h"
#include "engine/TextFormat.h"
#include "ui/TextHelper.h"
#include "ui/TextPictograph.h"
#include "ui/TextRemainTimeHelper.h"

namespace game::gacha_tests {
namespace {

std::string GemTag() { return TextPictographExtensions::ToPictographTag(TextPictograph::Gem); }

class GachaBanner : public GachaLobbyTest {
public:
    static constexpr const char* Discount = "Gacha/Banner/Content/DiscountButtons/";

    bool Shown(const std::string& path) { return run->driver.Find(path) != nullptr; }
    std::string Label(const std::string& path) {
        engine::GameObject* object = run->driver.Find(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("<not shown>");
    }
    // The player's discount flags of both draw kinds.
    static void PlayerDiscount(bool on) {
        Sql(std::string("UPDATE UserPlayingStatus SET single_gacha_discount_enabled = ") + (on ? "1" : "0") +
            ", multiple_gacha_discount_enabled = " + (on ? "1" : "0"));
        UserPlayingStatus::ReselectShared();
    }
};

// ---- The discount look ----------------------------------------------------------------------------

struct PriceLook {
    bool discount;  // the cross, the arrow, the discount price and the balloon shown
    bool gems;      // the regular price in gems, else in tickets
    int price;
};

struct DiscountCase {
    const char* name;
    bool playerDiscount;
    int tickets;
    PriceLook single;
    PriceLook multiple;
};

void PrintTo(const DiscountCase& c, std::ostream* out) { *out << c.name; }

class GachaDiscountLook : public GachaBanner, public ::testing::WithParamInterface<DiscountCase> {};

// Sample gacha 1 has both discounts switched on: 150 gems, 50 on discount; 1500 for ten, 1000 on
// discount; a ticket (item 21) stands in for a draw.
TEST_P(GachaDiscountLook, TheButtonsCrossOutTheRegularPriceExactlyWhileTheDiscountApplies) {
    const DiscountCase& c = GetParam();
    PlayerDiscount(c.playerDiscount);
    SetItem(21, c.tickets);
    Start();
    if (BannerGacha() != 1) {
        ASSERT_TRUE(TapTab(1));
    }
    EXPECT_FALSE(Shown("Gacha/Banner/Content/DefaultButtons"));
    const struct {
        const char* button;
        const PriceLook& look;
        int lotteries;
        int discountPrice;
    } buttons[] = {{"Single", c.single, 1, 50}, {"Multiple", c.multiple, 10, 1000}};
    for (const auto& b : buttons) {
        const std::string at = std::string(Discount) + b.button;
        SCOPED_TRACE(at);
        ASSERT_TRUE(Shown(at));
        EXPECT_EQ(Label(at + "/Label"), engine::Format("<size=150%>{0}<size=100%>回ガチャ", b.lotteries));
        EXPECT_EQ(Label(at + "/Price"), (b.look.gems ? GemTag() : TextHelper::GetTagFromItemID(21)) + std::to_string(b.look.price));
        for (const char* part : {"/Cross", "/Arrow", "/Ballon", "/DiscountPrice"})
            EXPECT_EQ(Shown(at + part), b.look.discount) << part;
        if (b.look.discount) {
            EXPECT_EQ(Label(at + "/DiscountPrice"), std::to_string(b.discountPrice));
            EXPECT_EQ(Label(at + "/Ballon/Text"), GachaBannerCellView::FirstTimeDiscountText);
        }
        // Gacha 1 promises no rarity and has no time-limited reward.
        EXPECT_FALSE(Shown(at + "/RareBadge"));
        EXPECT_FALSE(Shown(at + "/LimitBadge"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GachaDiscountLook,
    ::testing::Values(
        DiscountCase{"PlayerHasTheDiscounts", true, 0, {true, true, 150}, {true, true, 1500}},
        // Without the player's flags the gacha keeps its discount look, with the regular cost only.
        DiscountCase{"PlayerHasNoDiscount", false, 0, {false, true, 150}, {false, true, 1500}},
        // One ticket pays the single draw, so no gem discount shows there; ten draws still take gems.
        DiscountCase{"OneTicketOwned", true, 1, {false, false, 1}, {true, true, 1500}}),
    [](const ::testing::TestParamInfo<DiscountCase>& info) { return std::string(info.param.name); });

// ---- The time-limited badge -----------------------------------------------------------------------

// Sample gacha 3 rewards ten draws made again within 60 minutes of the last ones; here with 15000
// experience, and its one-draw limit lifted so that it stays listed after a draw.
class GachaLimitBadge : public GachaBanner {
public:
    void SetUp() override {
        GachaBanner::SetUp();
        Sql("UPDATE RewardContent SET content_type = 3, content_id = NULL, quantity = 15000 WHERE group_id = 97");
        Sql("UPDATE GachaSchedule SET limit_draw_count = 0 WHERE id = 3");
    }
    // Ten draws of gacha 3 under its schedule (or another one) at that moment.
    static void MultipleDrawAt(engine::DateTime at, int schedule = 3) {
        Sql("INSERT INTO UserGachaCount (gacha_schedule_id, gacha_id, is_multiple, draw_count, drawn_at) VALUES (" +
            std::to_string(schedule) + ", 3, 1, 1, '" + DatabaseDate::ToText(at) + "')");
    }
    GachaButtonDiscount* Multiple() { return Banner()->multipleButtonDiscount.Get(); }
    std::string Limit(const char* part) { return Label(std::string(Discount) + "Multiple/LimitBadge/" + part); }
    // The clock moved on (not by whole minutes: the banner refreshes when the clock's second changes),
    // and a frame for the refresh.
    void Later(double seconds) {
        RealTime::SetReferenceDate(Now().AddSeconds(seconds));
        run->Step(2);
    }
};

TEST_F(GachaLimitBadge, TheBadgeCountsDownWhileTheLastMultipleDrawIsYoungerThanTheLimitThenGoes) {
    MultipleDrawAt(Now().AddSeconds(-20 * 60 - 30));
    Start();
    ASSERT_TRUE(TapTab(3));
    ASSERT_EQ(BannerGacha(), 3);
    // Gacha 3 has no single draw.
    EXPECT_FALSE(Shown(std::string(Discount) + "Single"));
    ASSERT_TRUE(Shown(std::string(Discount) + "Multiple/LimitBadge"));
    EXPECT_EQ(Limit("Text"), TextPictographExtensions::ToPictographTag(TextPictograph::Exp) + "1万プレゼント!!");
    EXPECT_EQ(Limit("TimeRemain"), TextRemainTimeHelper::GetRemainTime(engine::TimeSpan::FromMinutes(39.5), true));
    // Alone, the limit badge stands where the rare badge would.
    EXPECT_EQ(Multiple()->limitBadgeObj->transform()->EffectiveLocalPosition(),
              Multiple()->rareBadgeObj->transform()->EffectiveLocalPosition());

    Later(30 * 60 + 7);
    EXPECT_EQ(Limit("TimeRemain"), TextRemainTimeHelper::GetRemainTime(engine::TimeSpan::FromMinutes(9.5), true));
    Later(40 * 60 + 13);
    EXPECT_FALSE(Shown(std::string(Discount) + "Multiple/LimitBadge"));
    // The reward's text stays written for the next time.
    EXPECT_EQ(Multiple()->LimitBadgeText(),
              TextPictographExtensions::ToPictographTag(TextPictograph::Exp) + "1万プレゼント!!");
}

TEST_F(GachaLimitBadge, DrawsOfAnotherScheduleShowNoBadge) {
    MultipleDrawAt(Now().AddMinutes(-5), 9);
    Start();
    ASSERT_TRUE(TapTab(3));
    ASSERT_TRUE(Shown(std::string(Discount) + "Multiple"));
    EXPECT_FALSE(Shown(std::string(Discount) + "Multiple/LimitBadge"));
}

TEST_F(GachaLimitBadge, WithTheRareBadgeBothBadgesStandAtTheirOwnPlacesAndTheTabShowsTheRareBadge) {
    Sql("UPDATE Gacha SET multiple_decision_gacha_enabled = 1 WHERE id = 3");
    MultipleDrawAt(Now().AddMinutes(-5));
    Start();
    EXPECT_TRUE(Shown("Gacha/Tabs/Tab3/Badge"));
    EXPECT_EQ(Label("Gacha/Tabs/Tab3/Badge/Text"), "超激レア確定!!");
    EXPECT_FALSE(Shown("Gacha/Tabs/Tab1/Badge"));
    ASSERT_TRUE(TapTab(3));
    ASSERT_TRUE(Shown(std::string(Discount) + "Multiple/RareBadge"));
    ASSERT_TRUE(Shown(std::string(Discount) + "Multiple/LimitBadge"));
    EXPECT_EQ(Label(std::string(Discount) + "Multiple/RareBadge/Text"), "超激レア確定!!");
    EXPECT_EQ(Multiple()->rareBadgeObj->transform()->EffectiveLocalPosition(), Multiple()->posBadgeRare);
    EXPECT_EQ(Multiple()->limitBadgeObj->transform()->EffectiveLocalPosition(), Multiple()->posBadgeLimit);
    EXPECT_NE(Multiple()->rareBadgeObj->transform()->EffectiveLocalPosition(),
              Multiple()->limitBadgeObj->transform()->EffectiveLocalPosition());
}

// A time-limited reward without experience names nothing: sample gacha 3 rewards 50 gems.
TEST_F(GachaBanner, ATimeLimitedRewardWithoutExperienceHasNoText) {
    Start();
    ASSERT_TRUE(TapTab(3));
    ASSERT_TRUE(Shown(std::string(Discount) + "Multiple"));
    EXPECT_EQ(Banner()->multipleButtonDiscount->LimitBadgeText(), "");
}

// ---- Time, hint, notice and footer ----------------------------------------------------------------

TEST_F(GachaBanner, TheRemainingTimeCountsToTheEndOfTheSaleOrOfTheNewPlayersHours) {
    // Gacha 1 on sale until 90 minutes and 30 seconds from now.
    Sql("UPDATE GachaSchedule SET display_forever = 0, display_end_at = '" +
        DatabaseDate::ToText(Now().AddSeconds(90 * 60 + 30)) + "' WHERE id = 1");
    SetItem(21, 2);
    Start();
    ASSERT_EQ(BannerGacha(), 2);
    // A sale for ever: no remaining time.
    EXPECT_FALSE(Shown("Gacha/Banner/Content/TimeRemaining"));
    EXPECT_EQ(Label("Gacha/Banner/Content/Hint"), "ガチャチケットでまわせるガチャ");

    ASSERT_TRUE(TapTab(1));
    EXPECT_EQ(Label("Gacha/Banner/Content/TimeRemaining"),
              TextRemainTimeHelper::GetRemainTime(engine::TimeSpan::FromMinutes(90.5), true));
    RealTime::SetReferenceDate(Now().AddSeconds(60 * 60 + 3));
    run->Step(2);
    EXPECT_EQ(Label("Gacha/Banner/Content/TimeRemaining"),
              TextRemainTimeHelper::GetRemainTime(engine::TimeSpan::FromMinutes(30.5), true));

    // Gacha 3 is shown for 72 hours from the registration, an hour ago, whatever its schedule says.
    RealTime::SetReferenceDate(Now());
    ASSERT_TRUE(TapTab(3));
    EXPECT_EQ(Label("Gacha/Banner/Content/TimeRemaining"),
              TextRemainTimeHelper::GetRemainTime(engine::TimeSpan::FromHours(71), true));
    EXPECT_EQ(Label("Gacha/Banner/Content/Hint"), "登録から72時間だけ！\nおトクな10連ガチャ");
}

TEST_F(GachaBanner, TheBonusNoticeShowsForAGachaWithABonusAndTheFooterHidesForItem401) {
    Sql("UPDATE Gacha SET cost_item_id = 401 WHERE id = 3");
    SetItem(21, 2);
    Start();
    // Gacha 2 has no bonus; its cost item is the ticket.
    ASSERT_EQ(BannerGacha(), 2);
    EXPECT_FALSE(Shown("Gacha/Banner/Content/Info"));
    EXPECT_TRUE(Shown("Gacha/Banner/Content/Footer"));
    ASSERT_TRUE(TapTab(1));
    EXPECT_TRUE(Shown("Gacha/Banner/Content/Info"));
    EXPECT_TRUE(Shown("Gacha/Banner/Content/Footer"));
    ASSERT_TRUE(TapTab(3));
    EXPECT_TRUE(Shown("Gacha/Banner/Content/Info"));
    EXPECT_FALSE(Shown("Gacha/Banner/Content/Footer"));
}

}  // namespace
}  // namespace game::gacha_tests
