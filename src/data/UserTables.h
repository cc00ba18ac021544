#pragma once
// The player's own tables: one record class per table, the class name being the table name and the
// columns listed in table order. Every table has the auto-increment key record_id, which the
// database assigns on insert. Columns named ..._record_id hold the record_id of a row of another
// user table; columns named ..._id hold the id of a master row. Times are in the UTC+9 zone.
//
// The defaults in the column lists are those the database applies to rows it fills itself; a
// record made in code starts with every field at zero, false, empty or the minimum date.

#include <cstdint>
#include <string>

#include "data/Enumerations.h"
#include "data/Platform.h"
#include "data/Record.h"
#include "engine/DateTime.h"

namespace game {

// Where a change of experience, items or followers happened.
enum class LoggedSceneType {
    InboxPresent = 1,
    Mission = 2,
    LoginBonus = 3,
    DailyPresent = 4,
    FollowerPowerUp = 5,
    FacilityPowerUp = 6,
    FollowerEvolution = 7,
    Library = 8,
    Gacha = 9,
    EvolutionMaterial = 10,
    Shop = 11,
    Stage = 12,
    UsedRecoveryItem = 13,
    UserCreated = 14,
};

enum class LoggedFollowerType {
    New = 1,
    Plus = 2,
    Sale = 3,
};

// How a battle ended.
enum class StageEndStatus {
    Cleared = 1,
    Failed = 2,
    Retired = 3,
    Canceled = 4,
};

// ---- Account and status ----

// The player's account (one row).
struct User {
    int record_id = 0;
    Platform platform = Platform::Unknown;
    // The user secret as the server delivered it; account creation and take-over copy it into
    // the credential store.
    std::string secret;
    std::string reference_code;
    std::string user_code;
    std::string device_name;
    int device_code = 0;
    engine::DateTime registered_at;
    bool is_locked = false;

    DB_TABLE(User,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(platform).NotNull(),
             DB_COLUMN(secret).NotNull(),
             DB_COLUMN(reference_code).NotNull(),
             DB_COLUMN(user_code).NotNull(),
             DB_COLUMN(device_name).NotNull(),
             DB_COLUMN(device_code).NotNull(),
             DB_COLUMN(registered_at).NotNull().Default("CURRENT_TIMESTAMP"),
             DB_COLUMN(is_locked).NotNull().Default("0"))
};

// The player's counters (one row).
struct UserPlayingStatus {
    int record_id = 0;
    std::int64_t exp = 0;
    int rank = 0;
    int ios_pay_gem = 0;
    int android_pay_gem = 0;
    int free_gem = 0;
    engine::DateTime purchased_at;
    int current_month_purchased_amount = 0;
    engine::DateTime logged_in_at;
    int total_login_count = 0;
    int max_stamina = 0;
    int updated_stamina = 0;
    engine::DateTime stamina_updated_at;
    int total_reduced_stamina = 0;
    int updated_moon_stamina = 0;
    engine::DateTime moon_stamina_updated_at;
    int total_hyakki_use_count = 0;
    bool single_gacha_discount_enabled = false;
    bool multiple_gacha_discount_enabled = false;
    engine::DateTime shop_lottery_updated_at;
    int daily_present_received_count = 0;
    engine::DateTime daily_present_received_at;
    int ad_stamina_charged_count = 0;
    engine::DateTime ad_stamina_charged_at;

    DB_TABLE(UserPlayingStatus,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(exp).NotNull().Default("0"),
             DB_COLUMN(rank).NotNull().Default("0"),
             DB_COLUMN(ios_pay_gem).NotNull().Default("0"),
             DB_COLUMN(android_pay_gem).NotNull().Default("0"),
             DB_COLUMN(free_gem).NotNull().Default("0"),
             DB_COLUMN(purchased_at).NotNull(),
             DB_COLUMN(current_month_purchased_amount).NotNull().Default("0"),
             DB_COLUMN(logged_in_at).NotNull(),
             DB_COLUMN(total_login_count).NotNull().Default("0"),
             DB_COLUMN(max_stamina).NotNull().Default("0"),
             DB_COLUMN(updated_stamina).NotNull().Default("0"),
             DB_COLUMN(stamina_updated_at).NotNull().Default("CURRENT_TIMESTAMP"),
             DB_COLUMN(total_reduced_stamina).NotNull().Default("0"),
             DB_COLUMN(updated_moon_stamina).NotNull().Default("0"),
             DB_COLUMN(moon_stamina_updated_at).NotNull().Default("CURRENT_TIMESTAMP"),
             DB_COLUMN(total_hyakki_use_count).NotNull().Default("0"),
             DB_COLUMN(single_gacha_discount_enabled).NotNull().Default("0"),
             DB_COLUMN(multiple_gacha_discount_enabled).NotNull().Default("0"),
             DB_COLUMN(shop_lottery_updated_at).NotNull().Default("CURRENT_TIMESTAMP"),
             DB_COLUMN(daily_present_received_count).NotNull().Default("0"),
             DB_COLUMN(daily_present_received_at).NotNull(),
             DB_COLUMN(ad_stamina_charged_count).NotNull().Default("0"),
             DB_COLUMN(ad_stamina_charged_at).NotNull())
};

// One row per daily login.
struct UserLoginLog {
    int record_id = 0;
    engine::DateTime login_at;

    DB_TABLE(UserLoginLog,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(login_at).NotNull().Default("CURRENT_TIMESTAMP"))
};

// One row per change of the experience points.
struct UserExperienceLog {
    int record_id = 0;
    LoggedSceneType logged_scene_type{};
    int get_value = 0;
    int reduce_value = 0;
    engine::DateTime logged_at;

    DB_TABLE(UserExperienceLog,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(logged_scene_type).NotNull(),
             DB_COLUMN(get_value).NotNull().Default("0"),
             DB_COLUMN(reduce_value).NotNull().Default("0"),
             DB_COLUMN(logged_at).NotNull())
};

// ---- Followers and libraries ----

// One owned follower per evolution group.
struct UserFollower {
    int record_id = 0;
    // The highest form reached in the group.
    int follower_id = 0;
    // The form shown: any form of the group up to the reached one.
    int display_follower_id = 0;
    int follower_tribe_group_id = 0;
    int level = 0;
    int plus = 0;
    bool is_new = false;

    DB_TABLE(UserFollower,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(follower_id).NotNull(),
             DB_COLUMN(display_follower_id).NotNull(),
             DB_COLUMN(follower_tribe_group_id).NotNull(),
             DB_COLUMN(level).NotNull().Default("1"),
             DB_COLUMN(plus).NotNull().Default("0"),
             DB_COLUMN(is_new).NotNull().Default("1"))
};

// A follower form the player has met.
struct UserFollowerLibrary {
    int record_id = 0;
    int follower_id = 0;
    bool is_already_read = false;

    DB_TABLE(UserFollowerLibrary,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(follower_id).NotNull(),
             DB_COLUMN(is_already_read).NotNull().Default("0"))
};

// An enemy the player has met.
struct UserEnemyLibrary {
    int record_id = 0;
    int enemy_id = 0;

    DB_TABLE(UserEnemyLibrary,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(enemy_id).NotNull())
};

// Follower changes as the server logged them; the client never writes it. The server-side user id
// comes first, ahead of the key.
struct UserFollowerLog {
    std::int64_t user_id = 0;
    int record_id = 0;
    LoggedSceneType logged_scene_type{};
    LoggedFollowerType logged_follower_type{};
    int follower_id = 0;
    engine::DateTime logged_at;

    DB_TABLE(UserFollowerLog,
             DB_COLUMN(user_id).NotNull(),
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(logged_scene_type).NotNull(),
             DB_COLUMN(logged_follower_type).NotNull(),
             DB_COLUMN(follower_id).NotNull(),
             DB_COLUMN(logged_at).NotNull())
};

// ---- Parties ----

struct UserParty {
    int record_id = 0;
    // Stored percent-escaped.
    std::string name;
    // Position 1..n among the active parties.
    int number = 0;
    // False for a deleted party; the row stays and the next new party reuses it.
    bool is_active = false;

    DB_TABLE(UserParty,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(name).NotNull(),
             DB_COLUMN(number).NotNull(),
             DB_COLUMN(is_active).NotNull().Default("1"))
};

// One row per party slot that was ever used; user_follower_record_id 0 marks an empty slot.
struct UserPartyFollower {
    int record_id = 0;
    int user_party_record_id = 0;
    // Slot position 0..9.
    int place = 0;
    int user_follower_record_id = 0;
    int display_follower_id = 0;

    DB_TABLE(UserPartyFollower,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(user_party_record_id).NotNull(),
             DB_COLUMN(place).NotNull(),
             DB_COLUMN(user_follower_record_id).NotNull(),
             DB_COLUMN(display_follower_id).NotNull())
};

// ---- Items, the stock pool and facilities ----

// One row per item id.
struct UserItem {
    int record_id = 0;
    int item_id = 0;
    int quantity = 0;

    DB_TABLE(UserItem,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(item_id).NotNull(),
             DB_COLUMN(quantity).NotNull().Default("0"))
};

// One row per change of an item quantity.
struct UserItemLog {
    int record_id = 0;
    LoggedSceneType logged_scene_type{};
    int item_id = 0;
    int get_quantity = 0;
    int reduce_quantity = 0;
    engine::DateTime logged_at;

    DB_TABLE(UserItemLog,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(logged_scene_type).NotNull(),
             DB_COLUMN(item_id).NotNull(),
             DB_COLUMN(get_quantity).NotNull().Default("0"),
             DB_COLUMN(reduce_quantity).NotNull().Default("0"),
             DB_COLUMN(logged_at).NotNull())
};

// The stock pool: followers and facilities granted by the server and waiting to be used. The
// server creates the rows; the client only lowers the quantity.
struct UserStockContent {
    int record_id = 0;
    // A ContentType value: 1 (Follower) or 6 (Facility).
    int content_type = 0;
    int content_id = 0;
    int quantity = 0;

    DB_TABLE(UserStockContent,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(content_type).NotNull(),
             DB_COLUMN(content_id).NotNull(),
             DB_COLUMN(quantity).NotNull().Default("0"))
};

// One row per facility.
struct UserFacility {
    int record_id = 0;
    int facility_id = 0;
    int level = 0;
    int plus = 0;

    DB_TABLE(UserFacility,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(facility_id).NotNull(),
             DB_COLUMN(level).NotNull().Default("1"),
             DB_COLUMN(plus).NotNull().Default("0"))
};

// ---- Stages ----

// Progress per map schedule, stage and level.
struct UserStage {
    int record_id = 0;
    int stage_map_schedule_id = 0;
    StageCategory stage_category{};
    int stage_id = 0;
    int stage_level = 0;
    bool is_cleared = false;
    int high_score = 0;
    TreasureStatus treasure_status{};
    int clear_count = 0;
    // The time the row was created; maps that reset on reopening compare it with the current time.
    engine::DateTime reset_at;

    DB_TABLE(UserStage,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(stage_map_schedule_id).NotNull(),
             DB_COLUMN(stage_category).NotNull(),
             DB_COLUMN(stage_id).NotNull(),
             DB_COLUMN(stage_level).NotNull(),
             DB_COLUMN(is_cleared).NotNull().Default("0"),
             DB_COLUMN(high_score).NotNull().Default("0"),
             DB_COLUMN(treasure_status).NotNull(),
             DB_COLUMN(clear_count).NotNull().Default("0"),
             DB_COLUMN(reset_at).NotNull())
};

// A clear reward got in a stage.
struct UserStageClearReward {
    int record_id = 0;
    int user_stage_record_id = 0;
    int stage_clear_reward_id = 0;
    engine::DateTime got_at;

    DB_TABLE(UserStageClearReward,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(user_stage_record_id).NotNull(),
             DB_COLUMN(stage_clear_reward_id).NotNull(),
             DB_COLUMN(got_at).NotNull().Default("CURRENT_TIMESTAMP"))
};

// An enemy reward got in a stage.
struct UserStageEnemyReward {
    int record_id = 0;
    int user_stage_record_id = 0;
    int stage_enemy_reward_id = 0;
    engine::DateTime got_at;

    DB_TABLE(UserStageEnemyReward,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(user_stage_record_id).NotNull(),
             DB_COLUMN(stage_enemy_reward_id).NotNull(),
             DB_COLUMN(got_at).NotNull().Default("CURRENT_TIMESTAMP"))
};

// A score reward got in a stage.
struct UserStageScoreReward {
    int record_id = 0;
    int user_stage_record_id = 0;
    int stage_score_reward_id = 0;
    engine::DateTime got_at;

    DB_TABLE(UserStageScoreReward,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(user_stage_record_id).NotNull(),
             DB_COLUMN(stage_score_reward_id).NotNull(),
             DB_COLUMN(got_at).NotNull().Default("CURRENT_TIMESTAMP"))
};

// A stage enemy met in a stage.
struct UserStageEnemyEncounter {
    int record_id = 0;
    int user_stage_record_id = 0;
    int stage_enemy_id = 0;

    DB_TABLE(UserStageEnemyEncounter,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(user_stage_record_id).NotNull(),
             DB_COLUMN(stage_enemy_id).NotNull())
};

// A map opening or ending movie already played.
struct UserStageMapMovie {
    int record_id = 0;
    int movie_id = 0;

    DB_TABLE(UserStageMapMovie,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(movie_id).NotNull())
};

// One row per battle start.
struct UserStageStartLog {
    int record_id = 0;
    int stage_map_schedule_id = 0;
    int stage_id = 0;
    int level = 0;
    bool is_coop = false;
    bool is_treasure_festival = false;
    bool is_half_stamina = false;
    int stage_map_event_schedule_id = 0;
    bool battle_item_treasure_radar_used = false;
    bool battle_item_money_max_used = false;
    bool battle_item_experience_bonus_used = false;
    bool battle_item_sniper_used = false;
    engine::DateTime logged_at;

    DB_TABLE(UserStageStartLog,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(stage_map_schedule_id).NotNull(),
             DB_COLUMN(stage_id).NotNull(),
             DB_COLUMN(level).NotNull(),
             DB_COLUMN(is_coop).NotNull().Default("0"),
             DB_COLUMN(is_treasure_festival).NotNull().Default("0"),
             DB_COLUMN(is_half_stamina).NotNull().Default("0"),
             DB_COLUMN(stage_map_event_schedule_id).NotNull().Default("0"),
             DB_COLUMN(battle_item_treasure_radar_used).NotNull().Default("0"),
             DB_COLUMN(battle_item_money_max_used).NotNull().Default("0"),
             DB_COLUMN(battle_item_experience_bonus_used).NotNull().Default("0"),
             DB_COLUMN(battle_item_sniper_used).NotNull().Default("0"),
             DB_COLUMN(logged_at).NotNull().Default("CURRENT_TIMESTAMP"))
};

// One row per battle end; points to its start log.
struct UserStageEndLog {
    int record_id = 0;
    int user_stage_start_log_record_id = 0;
    StageEndStatus stage_end_status{};
    int score = 0;
    engine::DateTime logged_at;

    DB_TABLE(UserStageEndLog,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(user_stage_start_log_record_id).NotNull(),
             DB_COLUMN(stage_end_status).NotNull(),
             DB_COLUMN(score).NotNull().Default("0"),
             DB_COLUMN(logged_at).NotNull().Default("CURRENT_TIMESTAMP"))
};

// ---- Missions, gacha, login bonuses and shop ----

struct UserMission {
    int record_id = 0;
    int mission_id = 0;
    int progress_value = 0;
    bool is_cleared = false;
    // The reward was taken.
    bool is_received = false;
    // End of the mission's current term, set when the mission is reset.
    engine::DateTime term_end_at;

    DB_TABLE(UserMission,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(mission_id).NotNull(),
             DB_COLUMN(progress_value).NotNull().Default("0"),
             DB_COLUMN(is_cleared).NotNull().Default("0"),
             DB_COLUMN(is_received).NotNull().Default("0"),
             DB_COLUMN(term_end_at).NotNull())
};

// Gacha draws; rows come only from the server.
struct UserGachaCount {
    int record_id = 0;
    int gacha_schedule_id = 0;
    int gacha_id = 0;
    bool is_multiple = false;
    int draw_count = 0;
    engine::DateTime drawn_at;

    DB_TABLE(UserGachaCount,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(gacha_schedule_id).NotNull(),
             DB_COLUMN(gacha_id).NotNull(),
             DB_COLUMN(is_multiple).NotNull().Default("0"),
             DB_COLUMN(draw_count).NotNull().Default("0"),
             DB_COLUMN(drawn_at).NotNull().Default("CURRENT_TIMESTAMP"))
};

// Single login bonuses got; rows come only from the server.
struct UserSingleLoginBonus {
    int record_id = 0;
    int single_login_bonus_id = 0;
    engine::DateTime got_at;

    DB_TABLE(UserSingleLoginBonus,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(single_login_bonus_id).NotNull(),
             DB_COLUMN(got_at).NotNull().Default("CURRENT_TIMESTAMP"))
};

// Multi-day login bonuses; rows come only from the server.
struct UserMultipleLoginBonus {
    int record_id = 0;
    int multiple_login_bonus_id = 0;
    // The day reached.
    int login_count = 0;
    engine::DateTime got_at;

    DB_TABLE(UserMultipleLoginBonus,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(multiple_login_bonus_id).NotNull(),
             DB_COLUMN(login_count).NotNull().Default("0"),
             DB_COLUMN(got_at).NotNull().Default("CURRENT_TIMESTAMP"))
};

// Times a basic merchandise was bought; rows come only from the server.
struct UserShopBasicMerchandiseCount {
    int record_id = 0;
    int shop_basic_merchandise_id = 0;
    int buy_count = 0;

    DB_TABLE(UserShopBasicMerchandiseCount,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(shop_basic_merchandise_id).NotNull(),
             DB_COLUMN(buy_count).NotNull().Default("0"))
};

// Lottery merchandise offered to the player; rows come only from the server.
struct UserShopLotteryMerchandise {
    int record_id = 0;
    int shop_lottery_id = 0;
    int shop_lottery_merchandise_id = 0;
    bool is_bought = false;

    DB_TABLE(UserShopLotteryMerchandise,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(shop_lottery_id).NotNull(),
             DB_COLUMN(shop_lottery_merchandise_id).NotNull(),
             DB_COLUMN(is_bought).NotNull().Default("0"))
};

}  // namespace game
