/*
 * Compares the database's tables with a list written by hand, covering names, order, types,
 * defaults and keys. Helpers expand the compact codes of the list into lines of text, and build
 * lines of the same form from what SQLite reports, so the two can be compared as plain lists and a
 * difference is readable. The order of the list counts as well: it is held against the registry
 * and against the order in which a new file got its tables. A changed record declaration therefore
 * needs the same change in the list. AUTOINCREMENT is checked apart from the columns, in the
 * stored CREATE statements.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "AccessTestSupport.h"
#include "data/DefinitionTypeInfo.h"

namespace game::testing {
namespace {

// The schema of every table of the database file, written out by hand from the record declarations,
// in the order the tables are created (the journal table, the asset-bundle table, then the
// registry's order). Each column is its name and a code for what PRAGMA TABLE_INFO must say of it:
//   i  INTEGER, default 0     i1  INTEGER, default 1     l  BIGINT, default 0
//   f  FLOAT, default 0       t   TEXT, no default       d  DATETIME, no default
// then * for the primary key and + for AUTOINCREMENT (the journal's and every user table's
// record_id; the server gives the keys of the asset-bundle and master rows). No column is declared
// NOT NULL.
const std::vector<std::pair<std::string, std::string>>& GoldenSchema() {
    // A vector and not a map, because the position of each table is part of what is tested, as is
    // the order of columns within a text. "level i1" stands for an INTEGER column with default 1.
    // Long entries are adjacent literals that the compiler joins, so each piece but the last must
    // end with a comma. If one is missing, two columns fuse into one item, the reader takes its
    // first name and code, and the second column is lost from the expected list.
    static const std::vector<std::pair<std::string, std::string>> schema = {
        {"Change", "record_id i*+, content t, change_at d"},
        {"AssetBundle",
         "id i*, platform i, path t, name t, version_code i, size i, crc t, url t, is_deleted i"},
        // Master tables.
        {"DailyPresentLottery", "id i*, daily_present_id i, reward_content_group_id i, weight i"},
        {"DailyPresent", "id i*, lower_limit_user_rank i, upper_limit_user_rank i"},
        {"Enemy",
         "id i*, name t, kana t, description t, spine_path t, drop_money i, hp i, lifelimit f, "
         "attack_se_request_id i, detectable_distance f, min_attack_range f, max_attack_range f, "
         "attack_cooldown_seconds f, power_of_attack_1 i, power_of_attack_2 i, power_of_attack_3 i, "
         "ability_enabled_in_attack_1 i, ability_enabled_in_attack_2 i, ability_enabled_in_attack_3 i, "
         "knockback_count i, knockback_pattern_id i, move_distance_per_second f, movable_on_attack_cooldown i, "
         "min_line i, max_line i, dispatch_effect_pattern_id i, dead_effect_pattern_id i"},
        {"EnemyAbility", "id i*, enemy_id i, ability_type i, value_1 i, value_2 i, value_3 i, value_4 i"},
        {"EnemyAttribute", "id i*, enemy_id i, enemy_attribute_type i, priority i"},
        {"EnemyLibrary", "id i*, enemy_id i, sort_order i"},
        {"EnemyTargetAttribute", "id i*, enemy_id i, ability_target_type i"},
        {"Facility", "id i*, facility_type i, facility_experience_group_id i"},
        {"FacilityExperience", "id i*, group_id i, level i, require_experience i"},
        {"FollowerAbility", "id i*, follower_id i, ability_type i, value_1 i, value_2 i, value_3 i, value_4 i"},
        {"FollowerEvolutionRecipeItem", "id i*, group_id i, require_item_id i, quantity i, sort_order i"},
        {"FollowerEvolutionRecipe", "id i*, experience i, follower_evolution_recipe_item_group_id i"},
        {"FollowerExperience", "id i*, group_id i, level i, require_experience i"},
        {"FollowerLibrary", "id i*, follower_tribe_group_id i, is_secret i, sort_order i"},
        {"FollowerSaleContent", "id i*, group_id i, content_type i, content_id i, quantity i"},
        {"FollowerTargetAttribute", "id i*, follower_id i, ability_target_type i"},
        {"FollowerTribe",
         "id i*, group_id i, step i, follower_id i, evolution_condition_level i, evolution_condition_stage_id i, "
         "evolution_condition_stage_name t, follower_evolution_recipe_id i, evolution_description t"},
        {"Follower",
         "id i*, name t, kana t, description t, spine_path t, how_to_get_hint t, rarity i, is_still_in_pool i, "
         "follower_sale_content_group_id i, follower_tribe_group_id i, follower_experience_group_id i, "
         "read_library_reward_group_id i, dispatch_cost i, dispatch_cooldown_seconds f, hp i, lifelimit f, "
         "attack_se_request_id i, detectable_distance f, min_attack_range f, max_attack_range f, "
         "attack_cooldown_seconds f, power_of_attack_1 i, power_of_attack_2 i, power_of_attack_3 i, "
         "ability_enabled_in_attack_1 i, ability_enabled_in_attack_2 i, ability_enabled_in_attack_3 i, "
         "knockback_count i, knockback_pattern_id i, move_distance_per_second f, movable_on_attack_cooldown i, "
         "min_line i, max_line i, dispatch_effect_pattern_id i, dead_effect_pattern_id i"},
        {"GachaLottery", "id i*, gacha_id i, gacha_lottery_content_group_id i, weight i"},
        {"GachaLotteryContent", "id i*, group_id i, content_type i, content_id i, is_feature i"},
        {"GachaSchedule",
         "id i*, gacha_id i, display_start_at d, display_forever i, display_end_at d, limit_draw_count i"},
        {"Gacha",
         "id i*, name t, description t, direction_id i, banner_resource_id i, priority i, sort_order i, "
         "gacha_display_condition_type i, gacha_display_condition_value i, cost_type i, cost_item_id i, "
         "decision_gacha_lottery_content_group_id i, single_enabled i, single_gem i, single_discount_enabled i, "
         "discount_single_gem i, single_can_substitute_item_for_cost i, single_decision_gacha_enabled i, "
         "multiple_enabled i, multiple_lottery_count i, multiple_gem i, multiple_discount_enabled i, "
         "discount_multiple_gem i, multiple_can_substitute_item_for_cost i, multiple_decision_gacha_enabled i, "
         "draw_as_possible i, step_up_gacha_id i, lottery_reward_content_group_id i, "
         "time_limit_continuity_draw_minutes i, time_limit_continuity_draw_reward_content_group_id i"},
        {"HomeBanner",
         "id i*, home_banner_resource_id i, url t, publication_start_at d, publication_end_at d, sort_order i"},
        {"HomeCharacterMessage", "id i*, message t"},
        {"Item",
         "id i*, name t, description t, item_resource_id i, item_type i, value_1 i, value_2 i, value_3 i, "
         "value_4 i, value_5 i"},
        {"MasterDataRecordReference", "id i*, key t, master_data_id i"},
        {"Mission",
         "id i*, name t, mission_type i, term_start_at d, term_forever i, term_end_at d, "
         "challenge_condition_user_rank i, challenge_condition_clear_stage_id i, challenge_condition_follower_id i, "
         "challenge_condition_clear_mission_id i, challenge_condition_day_of_week i, "
         "challenge_condition_every_two_weeks i, mission_clear_condition_type i, clear_condition_value_1 i, "
         "clear_condition_value_2 i, reward_content_group_id i, sort_order i"},
        {"MultipleLoginBonusReward", "id i*, group_id i, login_count i, reward_content_group_id i"},
        {"MultipleLoginBonus",
         "id i*, name t, login_bonus_background_resource_id i, gives_start_at d, gives_forever i, gives_end_at d, "
         "is_loop i, multiple_login_bonus_reward_group_id i"},
        {"RewardContent", "id i*, group_id i, priority i, content_type i, content_id i, quantity i"},
        {"ShopBasicMerchandise",
         "id i*, shop_id i, name t, description t, shop_merchandise_content_group_id i, merchandise_resource_id i, "
         "display_badge_resource_id i, display_merchandise_quantity i, limit_buy_count i, cost_type i, "
         "cost_item_id i, cost_quantity i, is_discount i, buy_condition_stage_id i, buy_condition_stage_name t, "
         "buy_condition_user_rank i, sort_order i"},
        {"ShopLottery", "id i*, shop_id i, shop_lottery_merchandise_group_id i, place i"},
        {"ShopLotteryMerchandise",
         "id i*, group_id i, name t, description t, shop_merchandise_content_group_id i, merchandise_resource_id i, "
         "display_badge_resource_id i, display_merchandise_quantity i, cost_type i, cost_item_id i, "
         "cost_quantity i, weight i, buy_condition_stage_id i, buy_condition_stage_name t, "
         "buy_condition_user_rank i"},
        {"ShopMerchandiseContent", "id i*, group_id i, priority i, content_type i, content_id i, quantity i"},
        {"Shop",
         "id i*, name t, shop_type i, display_start_at d, display_forever i, display_end_at d, sort_order i"},
        {"SingleLoginBonus", "id i*, gives_start_at d, gives_end_at d, message t, reward_content_group_id i"},
        {"StageCategoryNotice",
         "id i*, stage_category i, notice_resource_id i, notice_start_at d, notice_end_at d"},
        {"StageClearReward",
         "id i*, stage_id i, lottery_order i, drop_count_limit_type i, percent i, reward_content_group_id i, "
         "treasure_radar_enabled i, is_feature i"},
        {"StageDispatchCondition",
         "id i*, name t, limit_follower_rarity_1_enabled i, limit_follower_rarity_2_enabled i, "
         "limit_follower_rarity_3_enabled i, limit_follower_rarity_4_enabled i, limit_follower_rarity_5_enabled i, "
         "max_follower_count i, first_5_followers_only i, limit_min_dispatch_cost i, limit_max_dispatch_cost i"},
        {"StageEnemy",
         "id i*, stage_id i, enemy_id i, priority i, limit_dispatch_count i, dispatch_condition_seconds f, "
         "dispatch_condition_base_hp_percent i, min_dispatch_cooldown_seconds f, max_dispatch_cooldown_seconds f, "
         "strength_percent_of_level_1 i, strength_percent_of_level_2 i, strength_percent_of_level_3 i, "
         "strength_percent_of_level_4 i, is_boss i, boss_bgm_request_id i, hp_bar_split_count i, "
         "reincarnate_stage_enemy_id i, enable_blow_by_dispatch i, have_treasure i, "
         "stage_enemy_reward_max_lottery_count i"},
        {"StageEnemyReward",
         "id i*, stage_enemy_id i, lottery_order i, drop_count_limit_type i, percent i, reward_content_group_id i, "
         "treasure_radar_enabled i"},
        {"StageHintRecommendationFollower", "id i, stage_hint_id i, follower_id i"},
        {"StageHint",
         "id i*, message t, recommended_target_attribute_1 i, recommended_target_attribute_2 i, "
         "recommended_target_attribute_3 i, recommended_target_attribute_4 i, recommended_target_attribute_5 i, "
         "recommended_target_attribute_6 i, recommended_dispatch_cooldown_seconds f, recommended_hp i, "
         "recommended_detectable_distance f, recommended_attack_cooldown_seconds f, recommended_power i, "
         "recommended_move_distance_per_second f, recommended_ability_type i"},
        {"StageMapEventSchedule",
         "id i*, stage_map_id i, stage_map_event_type i, display_start_at d, display_forever i, display_end_at d, "
         "display_condition_day_of_week i, display_condition_month i, display_condition_day i, "
         "display_condition_every_two_weeks i, opening_hour i, opening_period_hours i"},
        {"StageMapSchedule",
         "id i*, stage_map_id i, display_start_at d, display_forever i, display_end_at d, "
         "display_condition_day_of_week i, display_condition_month i, display_condition_day i, "
         "display_condition_every_two_weeks i, opening_hour i, opening_period_hours i"},
        {"StageMapTreasureEffect",
         "id i*, stage_map_id i, name t, description t, treasure_effect_resource_id i, stage_id_1 i, stage_id_2 i, "
         "stage_id_3 i, stage_id_4 i, stage_id_5 i, stage_id_6 i, stage_id_7 i, stage_id_8 i, "
         "treasure_effect_type i, treasure_effect_value i"},
        {"StageMap",
         "id i*, name t, stage_category i, max_stage_level i, division i, last_stage_id i, "
         "stage_level_clear_reward_content_group_id i, opening_movie_id i, ending_movie_id i, hide_when_cleared i, "
         "reopen_resetting_enabled i, stage_map_background_resource_id i, display_color t, button_type i, "
         "large_button_resource_id i, display_condition_stage_map_id i, display_condition_user_rank i, "
         "play_condition_stage_map_id i, play_condition_user_rank i, play_condition_division i, sort_order i"},
        {"StageScoreReward", "id i*, stage_id i, score i, reward_content_group_id i, is_feature i"},
        {"Stage",
         "id i*, stage_map_id i, name t, pin_index i, prev_stage_id i, stamina i, stage_background_resource_id i, "
         "background_weather_id i, enemy_base_resource_id i, bgm_request_id i, difficulty i, coop_play_enabled i, "
         "continue_enabled i, field_length f, max_enemy_count i, stage_dispatch_condition_id_of_level_1 i, "
         "stage_dispatch_condition_id_of_level_2 i, stage_dispatch_condition_id_of_level_3 i, "
         "stage_dispatch_condition_id_of_level_4 i, enemy_base_hp i, battle_item_treasure_radar_usable i, "
         "battle_item_money_max_usable i, battle_item_experience_bonus_usable i, battle_item_sniper_usable i, "
         "treasure_name t, clear_reward_max_lottery_count i, experience i, stage_hint_id i, video_url t, "
         "treasure_festival_enabled i, half_stamina_enabled i, adjust_token t"},
        // User tables.
        {"UserEnemyLibrary", "record_id i*+, enemy_id i"},
        {"UserExperienceLog", "record_id i*+, logged_scene_type i, get_value i, reduce_value i, logged_at d"},
        {"UserFacility", "record_id i*+, facility_id i, level i1, plus i"},
        {"UserFollowerLibrary", "record_id i*+, follower_id i, is_already_read i"},
        {"UserFollowerLog",
         "user_id l, record_id i*+, logged_scene_type i, logged_follower_type i, follower_id i, logged_at d"},
        {"UserFollower",
         "record_id i*+, follower_id i, display_follower_id i, follower_tribe_group_id i, level i1, plus i, "
         "is_new i1"},
        {"UserGachaCount",
         "record_id i*+, gacha_schedule_id i, gacha_id i, is_multiple i, draw_count i, drawn_at d"},
        {"UserItemLog",
         "record_id i*+, logged_scene_type i, item_id i, get_quantity i, reduce_quantity i, logged_at d"},
        {"UserItem", "record_id i*+, item_id i, quantity i"},
        {"UserLoginLog", "record_id i*+, login_at d"},
        {"UserMission",
         "record_id i*+, mission_id i, progress_value i, is_cleared i, is_received i, term_end_at d"},
        {"UserMultipleLoginBonus", "record_id i*+, multiple_login_bonus_id i, login_count i, got_at d"},
        {"UserParty", "record_id i*+, name t, number i, is_active i1"},
        {"UserPartyFollower",
         "record_id i*+, user_party_record_id i, place i, user_follower_record_id i, display_follower_id i"},
        {"UserPlayingStatus",
         "record_id i*+, exp l, rank i, ios_pay_gem i, android_pay_gem i, free_gem i, purchased_at d, "
         "current_month_purchased_amount i, logged_in_at d, total_login_count i, max_stamina i, updated_stamina i, "
         "stamina_updated_at d, total_reduced_stamina i, updated_moon_stamina i, moon_stamina_updated_at d, "
         "total_hyakki_use_count i, single_gacha_discount_enabled i, multiple_gacha_discount_enabled i, "
         "shop_lottery_updated_at d, daily_present_received_count i, daily_present_received_at d, "
         "ad_stamina_charged_count i, ad_stamina_charged_at d"},
        {"UserShopBasicMerchandiseCount", "record_id i*+, shop_basic_merchandise_id i, buy_count i"},
        {"UserShopLotteryMerchandise",
         "record_id i*+, shop_lottery_id i, shop_lottery_merchandise_id i, is_bought i"},
        {"UserSingleLoginBonus", "record_id i*+, single_login_bonus_id i, got_at d"},
        {"UserStageClearReward", "record_id i*+, user_stage_record_id i, stage_clear_reward_id i, got_at d"},
        {"UserStageEndLog",
         "record_id i*+, user_stage_start_log_record_id i, stage_end_status i, score i, logged_at d"},
        {"UserStageEnemyEncounter", "record_id i*+, user_stage_record_id i, stage_enemy_id i"},
        {"UserStageEnemyReward", "record_id i*+, user_stage_record_id i, stage_enemy_reward_id i, got_at d"},
        {"UserStageMapMovie", "record_id i*+, movie_id i"},
        {"UserStageScoreReward", "record_id i*+, user_stage_record_id i, stage_score_reward_id i, got_at d"},
        {"UserStageStartLog",
         "record_id i*+, stage_map_schedule_id i, stage_id i, level i, is_coop i, is_treasure_festival i, "
         "is_half_stamina i, stage_map_event_schedule_id i, battle_item_treasure_radar_used i, "
         "battle_item_money_max_used i, battle_item_experience_bonus_used i, battle_item_sniper_used i, logged_at d"},
        {"UserStage",
         "record_id i*+, stage_map_schedule_id i, stage_category i, stage_id i, stage_level i, is_cleared i, "
         "high_score i, treasure_status i, clear_count i, reset_at d"},
        {"UserStockContent", "record_id i*+, content_type i, content_id i, quantity i"},
        {"User",
         "record_id i*+, platform i, secret t, reference_code t, user_code t, device_name t, device_code i, "
         "registered_at d, is_locked i"},
    };
    // The list is built on the first call and lives until the program ends, so callers can hold
    // references to its entries.
    return schema;
}

// One column as PRAGMA TABLE_INFO describes it: "name TYPE default-or-NULL notnull pk".
std::string Describe(const std::string& name, const std::string& type, const std::string& defaultValue, int notNull,
                     int primaryKey) {
    // Both sides of the comparison are written by this function, so a change of the format cannot
    // make them differ. A column level with default 1 becomes "level INTEGER 1 notnull=0 pk=0".
    return name + " " + type + " " + defaultValue + " notnull=" + std::to_string(notNull) +
           " pk=" + std::to_string(primaryKey);
}

// Expands one entry into a line per column, in the order written. From "record_id i*+, level i1"
// come "record_id INTEGER 0 notnull=0 pk=1" and "level INTEGER 1 notnull=0 pk=0".
std::vector<std::string> GoldenColumns(const std::string& text) {
    std::vector<std::string> columns;
    std::stringstream in(text);
    std::string item;
    // Splitting at commas leaves a blank in front of every item but the first; reading words with
    // the stream operator below skips it.
    while (std::getline(in, item, ',')) {
        std::stringstream words(item);
        std::string name, code;
        // If an item has a name but no code, code stays empty. The checks for an empty text below
        // are needed for that case, since back() on an empty string is undefined, and the item
        // then ends in the failure branch.
        words >> name >> code;
        int key = 0;
        if (!code.empty() && code.back() == '+') code.pop_back();
        if (!code.empty() && code.back() == '*') {
            // An entry without a star keeps 0. StageHintRecommendationFollower is such a table:
            // its id is an ordinary column, and the file must agree.
            key = 1;
            code.pop_back();
        }
        std::string type, defaultValue;
        // The comma operator puts both assignments into one statement, so each branch needs no
        // braces. Codes are compared whole, so "i1" is not taken for "i". The text NULL stands for
        // a column without a default, matching what FileSchema writes for a null value.
        if (code == "i") type = "INTEGER", defaultValue = "0";
        else if (code == "i1") type = "INTEGER", defaultValue = "1";
        else if (code == "l") type = "BIGINT", defaultValue = "0";
        else if (code == "f") type = "FLOAT", defaultValue = "0";
        else if (code == "t") type = "TEXT", defaultValue = "NULL";
        else if (code == "d") type = "DATETIME", defaultValue = "NULL";
        else ADD_FAILURE() << "unknown code in the golden schema: " << item;
        // The column is added even after an unknown code, since ADD_FAILURE records the error and
        // carries on; the later columns then keep their positions. The fixed 0 says that no column
        // may be NOT NULL.
        columns.push_back(Describe(name, type, defaultValue, 0, key));
    }
    return columns;
}

// The column the golden marks AUTOINCREMENT; empty when it marks none.
std::string GoldenAutoIncrementColumn(const std::string& text) {
    // Splits the text in the same way as GoldenColumns, but looks at the plus sign, which that
    // function throws away.
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        std::stringstream words(item);
        std::string name, code;
        words >> name >> code;
        // The search ends at the first marked column. That is enough, because SQLite allows one
        // AUTOINCREMENT key per table and the entries mark no more than one.
        if (!code.empty() && code.back() == '+') return name;
    }
    // The empty name tells the caller to expect no AUTOINCREMENT in the table's statement.
    return {};
}

std::vector<std::string> FileSchema(SQLite3Connection& file, const std::string& table) {
    std::vector<std::string> columns;
    for (const Simple& row : file.ExecuteQuerySimple("PRAGMA TABLE_INFO ( \"" + table + "\" )")) {
        // The column is null when no default was declared; otherwise it holds the default as the
        // SQL text of the declaration, such as 0. It is thus read as text even for a numeric
        // column.
        const Value& defaultValue = row.FindValue("dflt_value")->Value;
        columns.push_back(Describe(*row.FindValue("name")->Value.TryGet<std::string>(),
                                   *row.FindValue("type")->Value.TryGet<std::string>(),
                                   defaultValue.IsNull() ? "NULL" : *defaultValue.TryGet<std::string>(),
                                   *row.FindValue("notnull")->Value.TryGet<std::int32_t>(),
                                   *row.FindValue("pk")->Value.TryGet<std::int32_t>()));
    }
    return columns;
}

using GoldenSchemaTest = DatabaseAccessTest;

// No database is opened here: this compares two lists in memory, so a failure points at the
// registry and not at the creation of tables.
TEST_F(GoldenSchemaTest, TheRegistryListsEveryTableInItsFixedOrder) {
    std::vector<std::string> golden;
    // The journal table Change is in the file but not in the registry, so it is left out of the
    // expected names.
    for (const auto& [table, columns] : GoldenSchema())
        if (table != "Change") golden.push_back(table);
    std::vector<std::string> registry;
    for (const RecordType& type : DefinitionTypeInfo::AllTableType()) registry.emplace_back(type.Name());
    EXPECT_EQ(registry, golden);
    // One asset-bundle table, 49 master tables and 28 user tables make 78. The fixed number also
    // catches a table that was taken out of both lists at once.
    EXPECT_EQ(registry.size(), 78u);
    // The user tables, and only they, have names beginning with "User".
    auto users = std::count_if(registry.begin(), registry.end(), [](const std::string& n) { return n.starts_with("User"); });
    // The count alone would allow user tables to be scattered. Together with the next check, that
    // the last 28 names all begin with "User", it proves that they form one block at the end.
    EXPECT_EQ(users, 28);
    EXPECT_TRUE(std::all_of(registry.end() - 28, registry.end(), [](const std::string& n) { return n.starts_with("User"); }));
}

TEST_F(GoldenSchemaTest, AnEmptyFolderGetsExactlyTheGoldenTables) {
    DatabaseAccess::Open();
    // Opening created the tables. It is closed again so that the checks read the finished file
    // through a connection of their own, without the access layer in between.
    DatabaseAccess::Close();
    SQLite3Connection file;
    file.Open(folder.File("A"), ThrowAwayKey());

    std::vector<std::string> tables;
    // The name sqlite_sequence is left out because SQLite makes that table by itself for
    // AUTOINCREMENT keys; it is not one of the declared tables.
    for (const Simple& row : file.ExecuteQuerySimple(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY name"))
        tables.push_back(*row.FindValue("name")->Value.TryGet<std::string>());
    std::vector<std::string> golden;
    for (const auto& [table, columns] : GoldenSchema()) golden.push_back(table);
    // The query sorts by name, so the expected names must be sorted too. SQLite's default text
    // order compares bytes, as std::sort does for these plain ASCII names, so both orders agree.
    // The creation order is left to the next test.
    std::sort(golden.begin(), golden.end());
    EXPECT_EQ(tables, golden);
    // This is one more than the registry's 78, since the journal table is counted here. Comparing
    // the full lists also rejects a table that nobody declared.
    EXPECT_EQ(tables.size(), 79u);

    for (const auto& [table, columns] : GoldenSchema()) {
        // Adds the table's name to a failure message, which would otherwise show two column lists
        // without saying whose they are.
        SCOPED_TRACE(table);
        // The lists are compared position by position, so columns in another order fail just like
        // a wrong type or default.
        EXPECT_EQ(FileSchema(file, table), GoldenColumns(columns));
    }
}

TEST_F(GoldenSchemaTest, TablesAreCreatedInTheGoldenOrderWithTheGoldenAutoIncrementKeys) {
    DatabaseAccess::Open();
    DatabaseAccess::Close();
    SQLite3Connection file;
    file.Open(folder.File("A"), ThrowAwayKey());

    // A new file lists its tables in the order they were created. SQLite makes its sequence table
    // when the first table with an AUTOINCREMENT key is created.
    std::vector<std::string> created;
    // Keeps each table's CREATE statement under its name for the second half of the test, which
    // visits the tables by name.
    std::map<std::string, std::string> definitions;
    for (const Simple& row :
         file.ExecuteQuerySimple("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid")) {
        const std::string& name = *row.FindValue("name")->Value.TryGet<std::string>();
        created.push_back(name);
        // SQLite stores the text of the CREATE TABLE statement, and that text is where
        // AUTOINCREMENT can be read back.
        definitions[name] = *row.FindValue("sql")->Value.TryGet<std::string>();
    }
    std::vector<std::string> golden;
    for (const auto& [table, columns] : GoldenSchema()) {
        golden.push_back(table);
        // The size is 1 just once, after Change has been added. Change has an AUTOINCREMENT key,
        // so SQLite makes its own table right then, and the expected order begins Change,
        // sqlite_sequence, AssetBundle.
        if (golden.size() == 1) golden.push_back("sqlite_sequence");
    }
    EXPECT_EQ(created, golden);

    for (const auto& [table, columns] : GoldenSchema()) {
        SCOPED_TRACE(table);
        // A table missing from the file gives an empty text here; the comparison of the two orders
        // above has already reported it.
        const std::string& sql = definitions[table];
        std::string key = GoldenAutoIncrementColumn(columns);
        // An entry without a plus sign, such as that of a master table, must not contain the word
        // anywhere. Its keys come from outside, so the table has no use for generated ones.
        if (key.empty()) {
            EXPECT_EQ(sql.find("AUTOINCREMENT"), std::string::npos) << sql;
        } else {
            // The whole phrase is matched, including the quotes around the name and the blank at
            // the end, so this depends on the exact wording in which the tables are created. It
            // ties the word to the right column, which a search for AUTOINCREMENT alone would not.
            EXPECT_NE(sql.find("\"" + key + "\" INTEGER PRIMARY KEY AUTOINCREMENT "), std::string::npos) << sql;
            // The first and the last occurrence are at the same place, so the word appears once
            // and no second column carries it.
            EXPECT_EQ(sql.find("AUTOINCREMENT"), sql.rfind("AUTOINCREMENT")) << sql;
        }
    }
}

// Guards the step that brings the file's tables up to date when it is opened: on a file that
// already has them, it must neither add a table nor alter one.
TEST_F(GoldenSchemaTest, OpeningAgainChangesNothing) {
    DatabaseAccess::Open();
    std::string before;
    // Every entry has a text to read. SQLite keeps a null there for the indexes it makes by
    // itself, but a single INTEGER primary key needs no such index.
    for (const Simple& row : DatabaseAccess::GetDatabase()->ExecuteQuerySimple("SELECT sql FROM sqlite_master"))
        before += *row.FindValue("sql")->Value.TryGet<std::string>() + "\n";
    // Opened a second time without closing first, so this also covers the call on a database that
    // is already open.
    DatabaseAccess::Open();
    std::string after;
    for (const Simple& row : DatabaseAccess::GetDatabase()->ExecuteQuerySimple("SELECT sql FROM sqlite_master"))
        after += *row.FindValue("sql")->Value.TryGet<std::string>() + "\n";
    // Both texts list the entries in the order SQLite returns them, so a table that was dropped
    // and created again in another place would show up as well as a changed statement.
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace game::testing
