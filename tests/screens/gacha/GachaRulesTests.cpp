// The sale and cost rules of a gacha over the sample content's rows, changed per case: what a single
// and a multiple draw cost in gems or items (substitution, drawing as many as owned, discounts), when a
// gacha is shown to the player, and how many draws a schedule still allows.
#include <gtest/gtest.h>

#include <optional>

#include "GachaTestSupport.h"
#include "ui/TextHelper.h"
#include "ui/TextPictograph.h"

namespace game::gacha_tests {
namespace {

// Sample gacha 1: GemAndItem with the ticket (item 21) standing in, 150/1500 gems, 50/1000 on discount,
// 10 lotteries a multiple draw.
struct CostCase {
    // Becomes the last part of the test's name through the lambda at the end of the suite, so it
    // must be unique there and hold letters, digits and underscores alone.
    const char* name;
    // Passed straight to SetItem, so -1 stands for a row that exists with 0 pieces.
    int owned;              // tickets owned (0: no row)
    bool drawAsPossible;
    bool discount;          // the player's flags (the gacha's are on)
    bool isMultiple;
    GachaCost expected;
    // When empty, the UPDATE leaves cost_type out and the sample row keeps its own.
    std::optional<int> costType = std::nullopt;  // another cost_type than GemAndItem
    // Sits last because nearly every case accepts tickets; a case that refuses them has to pass
    // std::nullopt for costType first.
    bool substitute = true;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// CostCase; without it a failing case is printed as raw bytes.
void PrintTo(const CostCase& c, std::ostream* out) { *out << c.name; }

// SetUp runs anew for each case, with its own folder and database, so the UPDATEs below do not
// reach the next case. The plain name GachaCost would hide the result struct that the tests use.
class GachaCost_ : public GachaDataTest, public ::testing::WithParamInterface<CostCase> {};

TEST_P(GachaCost_, TheDrawCostsWhatTheRulesSay) {
    const CostCase& c = GetParam();
    SetItem(21, c.owned);
    // Both substitution flags get the same value, so a case works for either draw kind. Leading
    // commas let the optional cost_type drop out and still leave a valid statement.
    Sql(std::string("UPDATE Gacha SET draw_as_possible = ") + (c.drawAsPossible ? "1" : "0") +
        ", single_can_substitute_item_for_cost = " + (c.substitute ? "1" : "0") +
        ", multiple_can_substitute_item_for_cost = " + (c.substitute ? "1" : "0") +
        (c.costType ? ", cost_type = " + std::to_string(*c.costType) : std::string()) + " WHERE id = 1");
    Sql(std::string("UPDATE UserPlayingStatus SET single_gacha_discount_enabled = ") + (c.discount ? "1" : "0") +
        ", multiple_gacha_discount_enabled = " + (c.discount ? "1" : "0"));
    // SetUp read the shared status before the UPDATE above, so it must be read again to carry the
    // new flags.
    UserPlayingStatus::ReselectShared();
    // Selected after the UPDATE because the object holds the columns as they were when read.
    // front() relies on gacha 1 being the first row, which the next line checks.
    const Gacha gacha = DatabaseAccess::SelectFrom<Gacha>().ToList().front();
    ASSERT_EQ(gacha.id, 1);
    // The last argument gives the start values, which come back unchanged when no cost rule
    // applies; UnknownCostType expects gem mode, cost 0 and 1 lottery from them.
    const GachaCost cost = GachaCellData::CheckGachaCost(&gacha, c.isMultiple, GachaCost{});
    // Compared field by field, so that a failure names the value that differs.
    EXPECT_EQ(cost.isGemMode, c.expected.isGemMode);
    EXPECT_EQ(cost.costItemID, c.expected.costItemID);
    EXPECT_EQ(cost.cost, c.expected.cost);
    EXPECT_EQ(cost.lotteryCount, c.expected.lotteryCount);
}

// A gem cost carries item id 0.
constexpr GachaCost Gems(int cost, int lotteries) { return {true, 0, cost, lotteries}; }
// In these cases a ticket pays for one lottery, so both numbers are equal in each expected value.
constexpr GachaCost Tickets(int cost, int lotteries) { return {false, 21, cost, lotteries}; }

// With draw_as_possible, 7 tickets shrink the multiple draw to 7 lotteries, 12 are capped at 10,
// and a single ticket still asks for the full 10. Without it, 7 tickets fall short of 10 and the
// draw costs gems. TicketsNotAccepted and UnknownCostType own 12 tickets, so a shortage cannot be
// what keeps tickets out of their result.
INSTANTIATE_TEST_SUITE_P(
    Cases, GachaCost_,
    ::testing::Values(
        // The multiple draw with as many tickets as owned, or not.
        CostCase{"NoTicketMultiple", 0, true, false, true, Gems(1500, 10)},
        CostCase{"OneTicketAsPossible", 1, true, false, true, Tickets(10, 10)},
        CostCase{"OneTicketNotAsPossible", 1, false, false, true, Gems(1500, 10)},
        CostCase{"SevenTicketsAsPossible", 7, true, false, true, Tickets(7, 7)},
        CostCase{"SevenTicketsNotAsPossible", 7, false, false, true, Gems(1500, 10)},
        CostCase{"TwelveTicketsAsPossible", 12, true, false, true, Tickets(10, 10)},
        CostCase{"TwelveTicketsNotAsPossible", 12, false, false, true, Tickets(10, 10)},
        // Substitution switched off: gems whatever is owned.
        CostCase{"TicketsNotAccepted", 12, false, false, true, Gems(1500, 10), std::nullopt, false},
        // Discounts: both flags give the discount price; one ticket beats the discount of a single draw.
        CostCase{"MultipleDiscount", 0, false, true, true, Gems(1000, 10)},
        CostCase{"SingleDiscount", 0, false, true, false, Gems(50, 1)},
        CostCase{"SingleRegular", 0, false, false, false, Gems(150, 1)},
        CostCase{"SingleTicketBeatsDiscount", 1, false, true, false, Tickets(1, 1)},
        CostCase{"TicketRowOfNoPiece", -1, false, false, false, Gems(150, 1)},
        // Item-only gachas ask for items whatever is owned; the balance check finds the shortage.
        CostCase{"ItemOnlySingleNoneOwned", 0, false, false, false, Tickets(1, 1), 2},
        CostCase{"ItemOnlyMultipleAsPossible", 7, true, false, true, Tickets(7, 7), 2},
        CostCase{"ItemOnlyMultipleNotAsPossible", 7, false, false, true, Tickets(10, 10), 2},
        CostCase{"ItemOnlyMultipleNoneOwned", 0, true, false, true, Tickets(10, 10), 2},
        // An unknown cost type: gem mode and the start values.
        CostCase{"UnknownCostType", 12, false, false, true, {true, 0, 0, 1}, 7}),
    [](const ::testing::TestParamInfo<CostCase>& info) { return std::string(info.param.name); });

// The start values differ from those of a default GachaCost, so returning a fresh one instead of
// the argument would fail.
TEST_F(GachaDataTest, WithoutAGachaTheStartValuesComeBack) {
    const GachaCost start{false, 5, 3, 2};
    EXPECT_EQ(GachaCellData::CheckGachaCost(nullptr, true, start), start);
    EXPECT_FALSE(GachaCellData::IsDiscountEnabled(nullptr, true));
    // Without a schedule there are no draws left, rather than unlimited ones.
    EXPECT_EQ(GachaCellData::GetLimitDrawCount(nullptr, nullptr), 0);
    EXPECT_FALSE(GachaCellData::CheckGachaSchedule(nullptr));
}

TEST_F(GachaDataTest, ADiscountNeedsThePlayersAndTheGachasFlagOfTheSameDrawKind) {
    // A local copy: clearing its flag further down changes no row.
    Gacha gacha = DatabaseAccess::SelectFrom<Gacha>().ToList().front();
    Sql("UPDATE UserPlayingStatus SET single_gacha_discount_enabled = 1, multiple_gacha_discount_enabled = 0");
    UserPlayingStatus::ReselectShared();
    EXPECT_TRUE(GachaCellData::IsDiscountEnabled(&gacha, false));
    // The gacha allows the multiple discount, but the player's flag for that kind is off.
    EXPECT_FALSE(GachaCellData::IsDiscountEnabled(&gacha, true));
    gacha.single_discount_enabled = false;
    // The reverse: the player's single flag is still on and the gacha's is off.
    EXPECT_FALSE(GachaCellData::IsDiscountEnabled(&gacha, false));
}

TEST_F(GachaDataTest, TheButtonTextsNameTheLotteriesAndTheCost) {
    SetItem(21, 0);
    const Gacha gacha = DatabaseAccess::SelectFrom<Gacha>().ToList().front();
    EXPECT_EQ(GachaCellData::GetTextGacha(&gacha, true), "<size=150%>10<size=100%>回ガチャ");
    // Starts false so that the EXPECT_TRUE below proves the call wrote it; the ticket case then
    // has to turn it back to false.
    bool gemMode = false;
    // 1000 is the discount price, not the regular 1500: this test leaves the discount flags as the
    // imported player rows have them.
    EXPECT_EQ(GachaCellData::GetTextGachaCost(&gacha, true, &gemMode),
              TextPictographExtensions::ToPictographTag(TextPictograph::Gem) + "1000");
    EXPECT_TRUE(gemMode);
    SetItem(21, 3);
    EXPECT_EQ(GachaCellData::GetTextGachaCost(&gacha, false, &gemMode), TextHelper::GetTagFromItemID(21) + "1");
    EXPECT_FALSE(gemMode);
    // If the tag were empty, the ticket comparison above would pass on the bare "1".
    EXPECT_FALSE(TextHelper::GetTagFromItemID(21).empty());
}

// ---- When a gacha is shown ------------------------------------------------------------------------

struct ConditionCase {
    const char* name;
    // Kept as an int so that a case can give a type without a rule, such as 9; the test casts it.
    int type;
    int value;
    int ownedItem21;            // pieces of item 21 (-1: a row of none)
    // Fractions set moments close to a limit: 71.99 is 36 seconds before 72 hours.
    double hoursAfterRegistering;
    bool shown;
};

void PrintTo(const ConditionCase& c, std::ostream* out) { *out << c.name; }

class GachaCondition : public GachaDataTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(GachaCondition, TheDisplayConditionDecides) {
    const ConditionCase& c = GetParam();
    SetItem(21, c.ownedItem21);
    // Replaces the clock of SetUp, which stands one hour after registering. For 72 hours the
    // moment is 11:00 on 10 January.
    RealTime::SetReferenceDate(Registered().AddHours(c.hoursAfterRegistering));
    Gacha gacha = DatabaseAccess::SelectFrom<Gacha>().ToList().front();
    // Set on the loaded object, so the condition under test does not depend on the sample row's
    // own.
    gacha.gacha_display_condition_type = static_cast<GachaDisplayConditionType>(c.type);
    gacha.gacha_display_condition_value = c.value;
    EXPECT_EQ(GachaCellData::CheckGachaDisplayCondition(&gacha), c.shown);
}

// The value's meaning follows the type: an item id for 1, a rank to reach for 2, hours since
// registering for 3. A value of 0 shows the gacha even for type 9, which has no rule, while the
// same type with value 1 hides it. A row of 0 pieces counts as not having the item, and the 72nd
// hour itself is already too late.
INSTANTIATE_TEST_SUITE_P(
    Cases, GachaCondition,
    ::testing::Values(ConditionCase{"ValueZeroShowsAnyType", 9, 0, 0, 1, true},
                      ConditionCase{"UnknownType", 9, 1, 0, 1, false},
                      ConditionCase{"HadItemOwned", 1, 21, 2, 1, true},
                      ConditionCase{"HadItemRowOfNone", 1, 21, -1, 1, false},
                      ConditionCase{"HadItemNoRow", 1, 21, 0, 1, false},
                      ConditionCase{"RankReached", 2, 1, 0, 1, true},
                      ConditionCase{"RankNotReached", 2, 99999, 0, 1, false},
                      ConditionCase{"JustRegistered", 3, 72, 0, 0, true},
                      ConditionCase{"BeforeTheEnd", 3, 72, 0, 71.99, true},
                      ConditionCase{"AtTheEnd", 3, 72, 0, 72, false}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });

TEST_F(GachaDataTest, AForeverScheduleIgnoresItsEndAndATimedOneIncludesItsStartOnly) {
    GachaSchedule schedule;
    schedule.display_start_at = Now();
    schedule.display_end_at = Now().AddHours(-5);
    schedule.display_forever = true;
    EXPECT_TRUE(GachaCellData::CheckGachaSchedule(&schedule));
    // Still forever, but that waives the end alone: a start one minute ahead keeps the gacha
    // hidden.
    schedule.display_start_at = Now().AddMinutes(1);
    EXPECT_FALSE(GachaCellData::CheckGachaSchedule(&schedule));
    schedule.display_forever = false;
    // A start equal to the current moment counts as begun.
    schedule.display_start_at = Now();
    schedule.display_end_at = Now().AddHours(1);
    EXPECT_TRUE(GachaCellData::CheckGachaSchedule(&schedule));
    schedule.display_start_at = Now().AddHours(-1);
    // An end equal to the current moment counts as over.
    schedule.display_end_at = Now();
    EXPECT_FALSE(GachaCellData::CheckGachaSchedule(&schedule));
}

TEST_F(GachaDataTest, TheDrawsLeftCountEveryDrawOfTheScheduleAndNoneOfOthers) {
    const Gacha gacha = DatabaseAccess::SelectFrom<Gacha>().ToList().front();
    GachaSchedule schedule;
    schedule.id = 1;
    schedule.gacha_id = 1;
    schedule.limit_draw_count = 15;
    // Inserts a new row on each call, so repeated calls for one schedule and gacha test that the
    // counts are summed.
    auto draws = [](int schedule, int gachaID, int count) {
        Sql("INSERT INTO UserGachaCount (gacha_schedule_id, gacha_id, is_multiple, draw_count) VALUES (" +
            std::to_string(schedule) + ", " + std::to_string(gachaID) + ", 1, " + std::to_string(count) + ")");
    };
    // No rows yet: the whole limit is left.
    EXPECT_EQ(GachaCellData::GetLimitDrawCount(&schedule, &gacha), 15);
    draws(1, 1, 10);
    draws(2, 1, 10);  // another schedule
    draws(1, 3, 10);  // another gacha
    // 15 - 10 = 5; the rows that match just one of the two ids are not counted.
    EXPECT_EQ(GachaCellData::GetLimitDrawCount(&schedule, &gacha), 5);
    draws(1, 1, 1);
    // A second matching row adds up with the first: 15 - (10 + 1) = 4.
    EXPECT_EQ(GachaCellData::GetLimitDrawCount(&schedule, &gacha), 4);
    draws(1, 1, 4);
    EXPECT_EQ(GachaCellData::GetLimitDrawCount(&schedule, &gacha), 0);
    draws(1, 1, 3);
    // 18 draws against a limit of 15 would give -3; the result stops at 0.
    EXPECT_EQ(GachaCellData::GetLimitDrawCount(&schedule, &gacha), 0);
}

}  // namespace
}  // namespace game::gacha_tests
