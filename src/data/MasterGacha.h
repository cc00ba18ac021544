/*
 * Describes each table as a plain struct together with a DB_TABLE list that names the same members
 * as columns. Rows are linked by int ids alone: some columns hold the id of one row, while a
 * column ending in group_id holds a number that several rows of the target table can share. A
 * gacha is reached from its GachaLottery rows, which lead on to groups of GachaLotteryContent;
 * shops, daily presents and multi-day login bonuses are layered in a similar way. The structs have
 * no methods, so periods, conditions and weights take effect only in the code that reads the rows.
 */
#pragma once
// Master tables of the gacha, the shop, the daily presents, the login bonuses, the home screen's
// banners and comments, and the missions. The rules common to master tables are those told in
// data/MasterCharacters.h; every reward_content_group_id names a group of RewardContent rows.

#include <string>
#include <vector>

#include "data/ContentType.h"
#include "data/Enumerations.h"
#include "data/Record.h"
#include "engine/DateTime.h"

namespace game {

// One gacha of the lobby.
struct Gacha {
    int id = 0;
    std::string name;
    std::string description;
    int direction_id = 0;
    int banner_resource_id = 0;
    int priority = 0;
    int sort_order = 0;
    // The type tells how to read the value beside it. Both columns may be empty, and then read as
    // 0, no condition.
    GachaDisplayConditionType gacha_display_condition_type{};
    int gacha_display_condition_value = 0;
    GachaCostType cost_type{};
    // Names an item only when the cost is paid in one; the column may be empty, so check cost_type
    // before using the id.
    int cost_item_id = 0;
    // Matches GachaLotteryContent.group_id directly, without a GachaLottery row and therefore
    // without a weight; 0 when the gacha has no such group.
    int decision_gacha_lottery_content_group_id = 0;
    bool single_enabled = false;
    // Filled in on every row, whether or not single draws are offered. The flag single_enabled
    // tells that, not a price other than 0.
    int single_gem = 0;
    // Decides whether the discount counts: discount_single_gem is a required column too, so its
    // value alone does not show that a discount is running.
    bool single_discount_enabled = false;
    int discount_single_gem = 0;
    bool single_can_substitute_item_for_cost = false;
    bool single_decision_gacha_enabled = false;
    bool multiple_enabled = false;
    // The size of a multiple draw is data of the row, so two gachas may differ in it and callers
    // should not assume a fixed number.
    int multiple_lottery_count = 0;
    int multiple_gem = 0;
    bool multiple_discount_enabled = false;
    int discount_multiple_gem = 0;
    bool multiple_can_substitute_item_for_cost = false;
    bool multiple_decision_gacha_enabled = false;
    bool draw_as_possible = false;
    int step_up_gacha_id = 0;
    // A group of RewardContent, not of GachaLotteryContent, although the name resembles the
    // lottery columns; 0 when there is none.
    int lottery_reward_content_group_id = 0;
    // A duration in minutes, not a point in time. It is required, while the reward group that goes
    // with it may be empty.
    int time_limit_continuity_draw_minutes = 0;
    int time_limit_continuity_draw_reward_content_group_id = 0;

    // Keep this list in step with the members above. The seven columns without NotNull are the two
    // of the display condition, the cost item, the decision group, the step-up gacha and the two
    // reward groups; code reading them must expect 0.
    DB_TABLE(Gacha,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(name).NotNull(),
             DB_COLUMN(description).NotNull(),
             DB_COLUMN(direction_id).NotNull(),
             DB_COLUMN(banner_resource_id).NotNull(),
             DB_COLUMN(priority).NotNull(),
             DB_COLUMN(sort_order).NotNull(),
             DB_COLUMN(gacha_display_condition_type),
             DB_COLUMN(gacha_display_condition_value),
             DB_COLUMN(cost_type).NotNull(),
             DB_COLUMN(cost_item_id),
             DB_COLUMN(decision_gacha_lottery_content_group_id),
             DB_COLUMN(single_enabled).NotNull().Default("0"),
             DB_COLUMN(single_gem).NotNull(),
             DB_COLUMN(single_discount_enabled).NotNull().Default("0"),
             DB_COLUMN(discount_single_gem).NotNull(),
             DB_COLUMN(single_can_substitute_item_for_cost).NotNull().Default("0"),
             DB_COLUMN(single_decision_gacha_enabled).NotNull().Default("0"),
             DB_COLUMN(multiple_enabled).NotNull().Default("0"),
             DB_COLUMN(multiple_lottery_count).NotNull(),
             DB_COLUMN(multiple_gem).NotNull(),
             DB_COLUMN(multiple_discount_enabled).NotNull().Default("0"),
             DB_COLUMN(discount_multiple_gem).NotNull(),
             DB_COLUMN(multiple_can_substitute_item_for_cost).NotNull().Default("0"),
             DB_COLUMN(multiple_decision_gacha_enabled).NotNull().Default("0"),
             DB_COLUMN(draw_as_possible).NotNull().Default("0"),
             DB_COLUMN(step_up_gacha_id),
             DB_COLUMN(lottery_reward_content_group_id),
             DB_COLUMN(time_limit_continuity_draw_minutes).NotNull(),
             DB_COLUMN(time_limit_continuity_draw_reward_content_group_id))
};

// When a gacha is listed, and how many draws the schedule allows.
struct GachaSchedule {
    int id = 0;
    // The schedule points to the gacha, not the other way round, so this layout allows a gacha
    // several schedules, or none.
    int gacha_id = 0;
    engine::DateTime display_start_at;
    // Test this before display_end_at. The end is a required column even for a gacha listed
    // forever, so comparing it first could hide a row that has no end.
    bool display_forever = false;
    engine::DateTime display_end_at;
    // Stored with the schedule rather than the gacha, so two schedules of one gacha each carry
    // their own limit.
    int limit_draw_count = 0;

    DB_TABLE(GachaSchedule,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(gacha_id).NotNull(),
             DB_COLUMN(display_start_at).NotNull(),
             DB_COLUMN(display_forever).NotNull().Default("0"),
             DB_COLUMN(display_end_at).NotNull(),
             DB_COLUMN(limit_draw_count).NotNull())
};

// A group of contents a gacha draws from, with its weight.
struct GachaLottery {
    int id = 0;
    int gacha_id = 0;
    int gacha_lottery_content_group_id = 0;
    // A share of the total over the gacha's rows, not a percentage: with weights 1, 1 and 2 the
    // total is 4, and the last group has 2 of 4, one half.
    int weight = 0;

    DB_TABLE(GachaLottery,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(gacha_id).NotNull(),
             DB_COLUMN(gacha_lottery_content_group_id).NotNull(),
             DB_COLUMN(weight).NotNull())
};

// A content of a lottery group.
struct GachaLotteryContent {
    int id = 0;
    // There is no weight at this level. Contents that need weights of their own have to be put in
    // different groups, each with its GachaLottery row.
    int group_id = 0;
    // Type and id form one reference, and neither is enough alone: id 5 with ContentType::Follower
    // is follower 5, but with ContentType::Item it is item 5.
    ContentType content_type{};
    int content_id = 0;
    bool is_feature = false;

    DB_TABLE(GachaLotteryContent,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(group_id).NotNull(),
             DB_COLUMN(content_type).NotNull(),
             DB_COLUMN(content_id).NotNull(),
             DB_COLUMN(is_feature).NotNull().Default("0"))
};

// A shop tab.
struct Shop {
    int id = 0;
    std::string name;
    // Goods reach a shop by two routes: ShopBasicMerchandise names the shop itself, while lottery
    // goods come through the slots of ShopLottery.
    ShopType shop_type{};
    engine::DateTime display_start_at;
    // As in GachaSchedule, look at this first; display_end_at holds a date even when the shop has
    // no end.
    bool display_forever = false;
    engine::DateTime display_end_at;
    int sort_order = 0;

    DB_TABLE(Shop,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(name).NotNull(),
             DB_COLUMN(shop_type).NotNull(),
             DB_COLUMN(display_start_at).NotNull(),
             DB_COLUMN(display_forever).NotNull().Default("0"),
             DB_COLUMN(display_end_at).NotNull(),
             DB_COLUMN(sort_order).NotNull())
};

// Merchandise of a basic shop.
struct ShopBasicMerchandise {
    int id = 0;
    int shop_id = 0;
    std::string name;
    std::string description;
    // Matches ShopMerchandiseContent.group_id, not a RewardContent group. One purchase can
    // therefore give several contents.
    int shop_merchandise_content_group_id = 0;
    int merchandise_resource_id = 0;
    int display_badge_resource_id = 0;
    // Separate from the quantities in the ShopMerchandiseContent rows. Nothing in these tables
    // ties the two together, so a change to one needs a look at the other.
    int display_merchandise_quantity = 0;
    int limit_buy_count = 0;
    ShopCostType cost_type{};
    int cost_item_id = 0;
    int cost_quantity = 0;
    bool is_discount = false;
    // The purchase conditions, stage and rank, may each be empty; 0 then means that the condition
    // does not apply. The stage name is kept beside the id, so a text can be made without reading
    // the stage's row.
    int buy_condition_stage_id = 0;
    std::string buy_condition_stage_name;
    int buy_condition_user_rank = 0;
    int sort_order = 0;

    DB_TABLE(ShopBasicMerchandise,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(shop_id).NotNull(),
             DB_COLUMN(name).NotNull(),
             DB_COLUMN(description).NotNull(),
             DB_COLUMN(shop_merchandise_content_group_id).NotNull(),
             DB_COLUMN(merchandise_resource_id).NotNull(),
             DB_COLUMN(display_badge_resource_id).NotNull(),
             DB_COLUMN(display_merchandise_quantity).NotNull(),
             DB_COLUMN(limit_buy_count).NotNull(),
             DB_COLUMN(cost_type).NotNull(),
             DB_COLUMN(cost_item_id),
             DB_COLUMN(cost_quantity).NotNull(),
             DB_COLUMN(is_discount).NotNull().Default("0"),
             DB_COLUMN(buy_condition_stage_id),
             DB_COLUMN(buy_condition_stage_name),
             DB_COLUMN(buy_condition_user_rank),
             DB_COLUMN(sort_order).NotNull())
};

// A slot of a lottery shop.
struct ShopLottery {
    int id = 0;
    int shop_id = 0;
    // Names a pool of ShopLotteryMerchandise rows by their group_id, so the slot itself does not
    // say which merchandise it holds.
    int shop_lottery_merchandise_group_id = 0;
    int place = 0;

    DB_TABLE(ShopLottery,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(shop_id).NotNull(),
             DB_COLUMN(shop_lottery_merchandise_group_id).NotNull(),
             DB_COLUMN(place).NotNull())
};

// Merchandise drawn into a lottery-shop slot; the columns mean what those of ShopBasicMerchandise mean.
struct ShopLotteryMerchandise {
    int id = 0;
    // Takes the place of shop_id: a row belongs to a pool, and slots of different shops may name
    // the same pool. Unlike ShopBasicMerchandise, these rows have no purchase limit, discount flag
    // or sort order.
    int group_id = 0;
    std::string name;
    std::string description;
    int shop_merchandise_content_group_id = 0;
    int merchandise_resource_id = 0;
    int display_badge_resource_id = 0;
    int display_merchandise_quantity = 0;
    ShopCostType cost_type{};
    int cost_item_id = 0;
    int cost_quantity = 0;
    // Counts against the other rows of the same group_id only; weights of different groups are not
    // comparable.
    int weight = 0;
    int buy_condition_stage_id = 0;
    std::string buy_condition_stage_name;
    int buy_condition_user_rank = 0;

    DB_TABLE(ShopLotteryMerchandise,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(group_id).NotNull(),
             DB_COLUMN(name).NotNull(),
             DB_COLUMN(description).NotNull(),
             DB_COLUMN(shop_merchandise_content_group_id).NotNull(),
             DB_COLUMN(merchandise_resource_id).NotNull(),
             DB_COLUMN(display_badge_resource_id).NotNull(),
             DB_COLUMN(display_merchandise_quantity).NotNull(),
             DB_COLUMN(cost_type).NotNull(),
             DB_COLUMN(cost_item_id),
             DB_COLUMN(cost_quantity).NotNull(),
             DB_COLUMN(weight).NotNull(),
             DB_COLUMN(buy_condition_stage_id),
             DB_COLUMN(buy_condition_stage_name),
             DB_COLUMN(buy_condition_user_rank))
};

// What one purchase gives.
struct ShopMerchandiseContent {
    int id = 0;
    int group_id = 0;
    int priority = 0;
    ContentType content_type{};
    // May be empty, unlike the content id of a gacha lottery, so 0 can occur here. Read
    // content_type before looking up a row.
    int content_id = 0;
    int quantity = 0;

    DB_TABLE(ShopMerchandiseContent,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(group_id).NotNull(),
             DB_COLUMN(priority).NotNull(),
             DB_COLUMN(content_type).NotNull(),
             DB_COLUMN(content_id),
             DB_COLUMN(quantity).NotNull())
};

// A present table for the player ranks from lower_limit_user_rank to upper_limit_user_rank, both included.
struct DailyPresent {
    int id = 0;
    // A row with limits 1 and 10 covers ranks 1 to 10, so the next one starts at 11; starting it
    // at 10 would put rank 10 in two tables.
    int lower_limit_user_rank = 0;
    int upper_limit_user_rank = 0;

    DB_TABLE(DailyPresent,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(lower_limit_user_rank).NotNull(),
             DB_COLUMN(upper_limit_user_rank).NotNull())
};

// An entry of a present table.
struct DailyPresentLottery {
    int id = 0;
    int daily_present_id = 0;
    // An entry names a whole reward group, so drawing one entry can grant several contents.
    int reward_content_group_id = 0;
    // Weighed against the entries with the same daily_present_id, not against the whole table.
    int weight = 0;

    DB_TABLE(DailyPresentLottery,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(daily_present_id).NotNull(),
             DB_COLUMN(reward_content_group_id).NotNull(),
             DB_COLUMN(weight).NotNull())
};

// A one-time login bonus, given between gives_start_at and gives_end_at.
struct SingleLoginBonus {
    int id = 0;
    // Both ends are required and there is no flag for an endless period, unlike
    // MultipleLoginBonus.
    engine::DateTime gives_start_at;
    engine::DateTime gives_end_at;
    std::string message;
    int reward_content_group_id = 0;

    DB_TABLE(SingleLoginBonus,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(gives_start_at).NotNull(),
             DB_COLUMN(gives_end_at).NotNull(),
             DB_COLUMN(message).NotNull(),
             DB_COLUMN(reward_content_group_id).NotNull())
};

// A login bonus over several days.
struct MultipleLoginBonus {
    int id = 0;
    std::string name;
    int login_bonus_background_resource_id = 0;
    engine::DateTime gives_start_at;
    // When set, gives_end_at must not be used to end the bonus, though that column still holds a
    // date.
    bool gives_forever = false;
    engine::DateTime gives_end_at;
    bool is_loop = false;
    // The contents are two steps away: this group selects the MultipleLoginBonusReward rows, and
    // each of those names the RewardContent group for its day.
    int multiple_login_bonus_reward_group_id = 0;

    DB_TABLE(MultipleLoginBonus,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(name).NotNull(),
             DB_COLUMN(login_bonus_background_resource_id).NotNull(),
             DB_COLUMN(gives_start_at).NotNull(),
             DB_COLUMN(gives_forever).NotNull().Default("0"),
             DB_COLUMN(gives_end_at).NotNull(),
             DB_COLUMN(is_loop).NotNull().Default("0"),
             DB_COLUMN(multiple_login_bonus_reward_group_id).NotNull())
};

// One day of a multi-day login bonus.
struct MultipleLoginBonusReward {
    int id = 0;
    int group_id = 0;
    // Gives the row's place within the bonus. There is no date column here, so the period has to
    // be taken from the MultipleLoginBonus row.
    int login_count = 0;
    int reward_content_group_id = 0;

    DB_TABLE(MultipleLoginBonusReward,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(group_id).NotNull(),
             DB_COLUMN(login_count).NotNull(),
             DB_COLUMN(reward_content_group_id).NotNull())
};

// A banner of the home screen, shown from publication_start_at until before publication_end_at.
struct HomeBanner {
    int id = 0;
    int home_banner_resource_id = 0;
    std::string url;
    engine::DateTime publication_start_at;
    // Exclusive, so a banner that starts at the moment another ends follows it without both being
    // shown at that instant.
    engine::DateTime publication_end_at;
    int sort_order = 0;

    DB_TABLE(HomeBanner,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(home_banner_resource_id).NotNull(),
             DB_COLUMN(url).NotNull(),
             DB_COLUMN(publication_start_at).NotNull(),
             DB_COLUMN(publication_end_at).NotNull(),
             DB_COLUMN(sort_order).NotNull())
};

// A comment the home screen's character may say.
struct HomeCharacterMessage {
    int id = 0;
    std::string message;

    DB_TABLE(HomeCharacterMessage,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(message).NotNull())
};

// A mission.
struct Mission {
    int id = 0;
    std::string name;
    MissionType mission_type{};
    engine::DateTime term_start_at;
    // The same pattern as the display periods: term_end_at is always filled in and has a meaning
    // only while this is false.
    bool term_forever = false;
    engine::DateTime term_end_at;
    // This condition and the three after it may be empty, each on its own. A mission can combine
    // several, and a 0 drops only the condition it stands in.
    int challenge_condition_user_rank = 0;
    int challenge_condition_clear_stage_id = 0;
    int challenge_condition_follower_id = 0;
    // Points back into this same table, which lets missions form a chain: a row holding 12 here
    // depends on mission 12.
    int challenge_condition_clear_mission_id = 0;
    // Required, unlike the four conditions above, so an empty column cannot be used to express
    // that no weekday is set.
    DayOfWeek challenge_condition_day_of_week{};
    bool challenge_condition_every_two_weeks = false;
    MissionClearConditionType mission_clear_condition_type{};
    // The meaning of both values depends on mission_clear_condition_type. Either may be empty and
    // then reads as 0.
    int clear_condition_value_1 = 0;
    int clear_condition_value_2 = 0;
    int reward_content_group_id = 0;
    int sort_order = 0;

    DB_TABLE(Mission,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(name).NotNull(),
             DB_COLUMN(mission_type).NotNull(),
             DB_COLUMN(term_start_at).NotNull(),
             DB_COLUMN(term_forever).NotNull().Default("0"),
             DB_COLUMN(term_end_at).NotNull(),
             DB_COLUMN(challenge_condition_user_rank),
             DB_COLUMN(challenge_condition_clear_stage_id),
             DB_COLUMN(challenge_condition_follower_id),
             DB_COLUMN(challenge_condition_clear_mission_id),
             DB_COLUMN(challenge_condition_day_of_week).NotNull(),
             DB_COLUMN(challenge_condition_every_two_weeks).NotNull().Default("0"),
             DB_COLUMN(mission_clear_condition_type).NotNull(),
             DB_COLUMN(clear_condition_value_1),
             DB_COLUMN(clear_condition_value_2),
             DB_COLUMN(reward_content_group_id).NotNull(),
             DB_COLUMN(sort_order).NotNull())
};

// The tables of this header, from Gacha to Mission.
const std::vector<RecordType>& MasterGachaTableTypes();

}  // namespace game
