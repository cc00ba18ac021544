#pragma once
// Master tables of stage maps, their schedules and events, stages, stage enemies and rewards,
// hints, dispatch conditions, treasure effects and the notice badges of the stage categories.
// The rules common to master tables are those told in data/MasterCharacters.h.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/Enumerations.h"
#include "data/Record.h"
#include "engine/DateTime.h"

namespace game {

struct UserStage;

// One entry of the stage-group list.
struct StageMap {
    int id = 0;
    std::string name;
    StageCategory stage_category{};
    int max_stage_level = 0;
    int division = 0;
    int last_stage_id = 0;
    int stage_level_clear_reward_content_group_id = 0;
    int opening_movie_id = 0;
    int ending_movie_id = 0;
    bool hide_when_cleared = false;
    bool reopen_resetting_enabled = false;
    int stage_map_background_resource_id = 0;
    std::string display_color;
    StageMapButtonType button_type{};
    int large_button_resource_id = 0;
    int display_condition_stage_map_id = 0;
    int display_condition_user_rank = 0;
    int play_condition_stage_map_id = 0;
    int play_condition_user_rank = 0;
    int play_condition_division = 0;
    int sort_order = 0;

    DB_TABLE(StageMap,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(name).NotNull(),
             DB_COLUMN(stage_category).NotNull(),
             DB_COLUMN(max_stage_level).NotNull(),
             DB_COLUMN(division),
             DB_COLUMN(last_stage_id).NotNull(),
             DB_COLUMN(stage_level_clear_reward_content_group_id).NotNull(),
             DB_COLUMN(opening_movie_id),
             DB_COLUMN(ending_movie_id),
             DB_COLUMN(hide_when_cleared).NotNull().Default("0"),
             DB_COLUMN(reopen_resetting_enabled).NotNull().Default("0"),
             DB_COLUMN(stage_map_background_resource_id).NotNull(),
             DB_COLUMN(display_color).NotNull(),
             DB_COLUMN(button_type).NotNull(),
             DB_COLUMN(large_button_resource_id),
             DB_COLUMN(display_condition_stage_map_id),
             DB_COLUMN(display_condition_user_rank),
             DB_COLUMN(play_condition_stage_map_id),
             DB_COLUMN(play_condition_user_rank),
             DB_COLUMN(play_condition_division),
             DB_COLUMN(sort_order).NotNull())
};

// One opening of a map.
struct StageMapSchedule {
    int id = 0;
    int stage_map_id = 0;
    engine::DateTime display_start_at;
    bool display_forever = false;
    engine::DateTime display_end_at;
    DayOfWeek display_condition_day_of_week{};
    int display_condition_month = 0;
    int display_condition_day = 0;
    bool display_condition_every_two_weeks = false;
    int opening_hour = 0;
    int opening_period_hours = 0;

    DB_TABLE(StageMapSchedule,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(stage_map_id).NotNull(),
             DB_COLUMN(display_start_at).NotNull(),
             DB_COLUMN(display_forever).NotNull().Default("0"),
             DB_COLUMN(display_end_at).NotNull(),
             DB_COLUMN(display_condition_day_of_week).NotNull(),
             DB_COLUMN(display_condition_month).NotNull(),
             DB_COLUMN(display_condition_day).NotNull(),
             DB_COLUMN(display_condition_every_two_weeks).NotNull().Default("0"),
             DB_COLUMN(opening_hour).NotNull(),
             DB_COLUMN(opening_period_hours).NotNull())

    // Schedule rules (data/StageRules.cpp). now is the game's current time; every date is read on
    // the clock of the UTC+9 zone.

    // Inside the display window: display_start_at <= now < display_end_at, or from
    // display_start_at on when display_forever.
    bool CheckDisplayable(const engine::DateTime& now) const;
    // Whether the schedule is open now (daily hours and calendar condition). When open,
    // remainDateTime is the moment the current opening ends; otherwise it means nothing.
    bool CheckOpenHour(const engine::DateTime& now, engine::DateTime& remainDateTime) const;
    // Whether the moment targetDate fell in an opening that counts as the current one.
    bool CanOpen(const engine::DateTime& targetDate, const engine::DateTime& now) const;
    // Whether a newer opening has begun since targetDate.
    bool CanReset(const engine::DateTime& targetDate, const engine::DateTime& now) const;
    // False when the map resets on reopening and one of the player's rows of this schedule was
    // reset at or after now; true otherwise, also without a map.
    bool CheckUserStagesIsValid(const StageMap* stageMap, std::span<const UserStage> userStages,
                                const engine::DateTime& now) const;
    // Whether the map's schedule of that id is displayable and open now.
    static bool CheckValid(int stageMapID, int stageMapScheduleID, const engine::DateTime& now);
    // The map's first schedule, in table order, that is displayable and open now; none and false
    // when there is none.
    static bool CheckValid(int stageMapID, std::optional<StageMapSchedule>& stageMapSchedule,
                           const engine::DateTime& now);
};

// A map event: on while the row is displayable and open; the schedule columns are those of
// StageMapSchedule.
struct StageMapEventSchedule {
    int id = 0;
    int stage_map_id = 0;
    StageMapEventType stage_map_event_type{};
    engine::DateTime display_start_at;
    bool display_forever = false;
    engine::DateTime display_end_at;
    DayOfWeek display_condition_day_of_week{};
    int display_condition_month = 0;
    int display_condition_day = 0;
    bool display_condition_every_two_weeks = false;
    int opening_hour = 0;
    int opening_period_hours = 0;

    DB_TABLE(StageMapEventSchedule,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(stage_map_id).NotNull(),
             DB_COLUMN(stage_map_event_type).NotNull(),
             DB_COLUMN(display_start_at).NotNull(),
             DB_COLUMN(display_forever).NotNull().Default("0"),
             DB_COLUMN(display_end_at).NotNull(),
             DB_COLUMN(display_condition_day_of_week).NotNull(),
             DB_COLUMN(display_condition_month).NotNull(),
             DB_COLUMN(display_condition_day).NotNull(),
             DB_COLUMN(display_condition_every_two_weeks).NotNull().Default("0"),
             DB_COLUMN(opening_hour).NotNull(),
             DB_COLUMN(opening_period_hours).NotNull())

    // Schedule rules (data/StageRules.cpp). now is the game's current time; every date is read on
    // the clock of the UTC+9 zone.

    // Inside the display window: display_start_at <= now < display_end_at, or from
    // display_start_at on when display_forever.
    bool CheckDisplayable(const engine::DateTime& now) const;
    // Whether the schedule is open now (daily hours and calendar condition). When open,
    // remainDateTime is the moment the current opening ends; otherwise it means nothing.
    bool CheckOpenHour(const engine::DateTime& now, engine::DateTime& remainDateTime) const;
    // Whether the moment targetDate fell in an opening that counts as the current one.
    bool CanOpen(const engine::DateTime& targetDate, const engine::DateTime& now) const;
    // The map's first event schedule, by ascending event type (table order among equal types),
    // that is displayable and open now; none and false when there is none.
    static bool CheckValid(int stageMapID, std::optional<StageMapEventSchedule>& eventSchedule,
                           const engine::DateTime& now);
};

// A treasure effect earned by the treasures of up to eight stages (a stage id of 0 is an empty slot).
struct StageMapTreasureEffect {
    int id = 0;
    int stage_map_id = 0;
    std::string name;
    std::string description;
    int treasure_effect_resource_id = 0;
    int stage_id_1 = 0;
    int stage_id_2 = 0;
    int stage_id_3 = 0;
    int stage_id_4 = 0;
    int stage_id_5 = 0;
    int stage_id_6 = 0;
    int stage_id_7 = 0;
    int stage_id_8 = 0;
    TreasureEffectType treasure_effect_type{};
    int treasure_effect_value = 0;

    DB_TABLE(StageMapTreasureEffect,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(stage_map_id).NotNull(),
             DB_COLUMN(name).NotNull(),
             DB_COLUMN(description).NotNull(),
             DB_COLUMN(treasure_effect_resource_id).NotNull(),
             DB_COLUMN(stage_id_1),
             DB_COLUMN(stage_id_2),
             DB_COLUMN(stage_id_3),
             DB_COLUMN(stage_id_4),
             DB_COLUMN(stage_id_5),
             DB_COLUMN(stage_id_6),
             DB_COLUMN(stage_id_7),
             DB_COLUMN(stage_id_8),
             DB_COLUMN(treasure_effect_type).NotNull(),
             DB_COLUMN(treasure_effect_value).NotNull())
};

// One stage of a map.
struct Stage {
    int id = 0;
    int stage_map_id = 0;
    std::string name;
    int pin_index = 0;
    int prev_stage_id = 0;
    int stamina = 0;
    int stage_background_resource_id = 0;
    int background_weather_id = 0;
    int enemy_base_resource_id = 0;
    int bgm_request_id = 0;
    Difficulty difficulty{};
    bool coop_play_enabled = false;
    bool continue_enabled = false;
    float field_length = 0;
    int max_enemy_count = 0;
    int stage_dispatch_condition_id_of_level_1 = 0;
    int stage_dispatch_condition_id_of_level_2 = 0;
    int stage_dispatch_condition_id_of_level_3 = 0;
    int stage_dispatch_condition_id_of_level_4 = 0;
    int enemy_base_hp = 0;
    bool battle_item_treasure_radar_usable = false;
    bool battle_item_money_max_usable = false;
    bool battle_item_experience_bonus_usable = false;
    bool battle_item_sniper_usable = false;
    std::string treasure_name;
    int clear_reward_max_lottery_count = 0;
    int experience = 0;
    int stage_hint_id = 0;
    std::string video_url;
    bool treasure_festival_enabled = false;
    bool half_stamina_enabled = false;
    std::string adjust_token;

    DB_TABLE(Stage,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(stage_map_id).NotNull(),
             DB_COLUMN(name).NotNull(),
             DB_COLUMN(pin_index).NotNull(),
             DB_COLUMN(prev_stage_id),
             DB_COLUMN(stamina).NotNull(),
             DB_COLUMN(stage_background_resource_id).NotNull(),
             DB_COLUMN(background_weather_id).NotNull(),
             DB_COLUMN(enemy_base_resource_id).NotNull(),
             DB_COLUMN(bgm_request_id).NotNull(),
             DB_COLUMN(difficulty).NotNull(),
             DB_COLUMN(coop_play_enabled).NotNull().Default("0"),
             DB_COLUMN(continue_enabled).NotNull().Default("0"),
             DB_COLUMN(field_length).NotNull(),
             DB_COLUMN(max_enemy_count).NotNull(),
             DB_COLUMN(stage_dispatch_condition_id_of_level_1),
             DB_COLUMN(stage_dispatch_condition_id_of_level_2),
             DB_COLUMN(stage_dispatch_condition_id_of_level_3),
             DB_COLUMN(stage_dispatch_condition_id_of_level_4),
             DB_COLUMN(enemy_base_hp).NotNull(),
             DB_COLUMN(battle_item_treasure_radar_usable).NotNull().Default("0"),
             DB_COLUMN(battle_item_money_max_usable).NotNull().Default("0"),
             DB_COLUMN(battle_item_experience_bonus_usable).NotNull().Default("0"),
             DB_COLUMN(battle_item_sniper_usable).NotNull().Default("0"),
             DB_COLUMN(treasure_name).NotNull(),
             DB_COLUMN(clear_reward_max_lottery_count).NotNull(),
             DB_COLUMN(experience).NotNull(),
             DB_COLUMN(stage_hint_id),
             DB_COLUMN(video_url).NotNull(),
             DB_COLUMN(treasure_festival_enabled).NotNull().Default("0"),
             DB_COLUMN(half_stamina_enabled).NotNull().Default("0"),
             DB_COLUMN(adjust_token))

    // Stage rules (data/StageRules.cpp).

    // The dispatch condition of stage level 1 to 4; 0 (none) for any other level.
    int GetStageDispatchConditionID(int level) const;
    // Whether the player has cleared the last stage of some main-story map, at any level and in
    // any schedule.
    static bool HasClearMainStageMap();
    // The 0-based place of the stage in the chain of its map that starts at the stage without a
    // previous one; the chain's length for a stage outside it, 0 for an unknown stage.
    static int GetStageIndexInStageMap(int stageID);
};

// Limits on the followers a stage level admits.
struct StageDispatchCondition {
    int id = 0;
    std::string name;
    bool limit_follower_rarity_1_enabled = false;
    bool limit_follower_rarity_2_enabled = false;
    bool limit_follower_rarity_3_enabled = false;
    bool limit_follower_rarity_4_enabled = false;
    bool limit_follower_rarity_5_enabled = false;
    int max_follower_count = 0;
    bool first_5_followers_only = false;
    int limit_min_dispatch_cost = 0;
    int limit_max_dispatch_cost = 0;

    DB_TABLE(StageDispatchCondition,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(name).NotNull(),
             DB_COLUMN(limit_follower_rarity_1_enabled).NotNull().Default("0"),
             DB_COLUMN(limit_follower_rarity_2_enabled).NotNull().Default("0"),
             DB_COLUMN(limit_follower_rarity_3_enabled).NotNull().Default("0"),
             DB_COLUMN(limit_follower_rarity_4_enabled).NotNull().Default("0"),
             DB_COLUMN(limit_follower_rarity_5_enabled).NotNull().Default("0"),
             DB_COLUMN(max_follower_count).NotNull(),
             DB_COLUMN(first_5_followers_only).NotNull().Default("0"),
             DB_COLUMN(limit_min_dispatch_cost).NotNull(),
             DB_COLUMN(limit_max_dispatch_cost).NotNull())

    // False when followers of that rarity (1 to 5) are barred; true for any other value.
    bool CheckRarity(int rarity) const;
    // Whether a follower of that dispatch cost is within the limits (a limit of 0 or less is none).
    bool CheckDispatchCost(int oneCost) const;
};

// An enemy of a stage and how it is dispatched.
struct StageEnemy {
    int id = 0;
    int stage_id = 0;
    int enemy_id = 0;
    int priority = 0;
    int limit_dispatch_count = 0;
    float dispatch_condition_seconds = 0;
    int dispatch_condition_base_hp_percent = 0;
    float min_dispatch_cooldown_seconds = 0;
    float max_dispatch_cooldown_seconds = 0;
    int strength_percent_of_level_1 = 0;
    int strength_percent_of_level_2 = 0;
    int strength_percent_of_level_3 = 0;
    int strength_percent_of_level_4 = 0;
    bool is_boss = false;
    int boss_bgm_request_id = 0;
    int hp_bar_split_count = 0;
    int reincarnate_stage_enemy_id = 0;
    bool enable_blow_by_dispatch = false;
    bool have_treasure = false;
    int stage_enemy_reward_max_lottery_count = 0;

    DB_TABLE(StageEnemy,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(stage_id).NotNull(),
             DB_COLUMN(enemy_id).NotNull(),
             DB_COLUMN(priority).NotNull(),
             DB_COLUMN(limit_dispatch_count).NotNull(),
             DB_COLUMN(dispatch_condition_seconds).NotNull(),
             DB_COLUMN(dispatch_condition_base_hp_percent).NotNull(),
             DB_COLUMN(min_dispatch_cooldown_seconds).NotNull(),
             DB_COLUMN(max_dispatch_cooldown_seconds).NotNull(),
             DB_COLUMN(strength_percent_of_level_1).NotNull(),
             DB_COLUMN(strength_percent_of_level_2).NotNull(),
             DB_COLUMN(strength_percent_of_level_3).NotNull(),
             DB_COLUMN(strength_percent_of_level_4).NotNull(),
             DB_COLUMN(is_boss).NotNull().Default("0"),
             DB_COLUMN(boss_bgm_request_id),
             DB_COLUMN(hp_bar_split_count),
             DB_COLUMN(reincarnate_stage_enemy_id),
             DB_COLUMN(enable_blow_by_dispatch).NotNull().Default("0"),
             DB_COLUMN(have_treasure).NotNull().Default("0"),
             DB_COLUMN(stage_enemy_reward_max_lottery_count).NotNull())

    // The strength of stage level 1 to 4; 0 for any other level.
    int GetStrengthPercent(int level) const;
};

// A drop of a stage enemy.
struct StageEnemyReward {
    int id = 0;
    int stage_enemy_id = 0;
    int lottery_order = 0;
    DropCountLimitType drop_count_limit_type{};
    int percent = 0;
    int reward_content_group_id = 0;
    bool treasure_radar_enabled = false;

    DB_TABLE(StageEnemyReward,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(stage_enemy_id).NotNull(),
             DB_COLUMN(lottery_order).NotNull(),
             DB_COLUMN(drop_count_limit_type).NotNull(),
             DB_COLUMN(percent).NotNull(),
             DB_COLUMN(reward_content_group_id).NotNull(),
             DB_COLUMN(treasure_radar_enabled).NotNull().Default("0"))
};

// A clear reward of a stage; the drop columns mean what those of StageEnemyReward mean.
struct StageClearReward {
    int id = 0;
    int stage_id = 0;
    int lottery_order = 0;
    DropCountLimitType drop_count_limit_type{};
    int percent = 0;
    int reward_content_group_id = 0;
    bool treasure_radar_enabled = false;
    bool is_feature = false;

    DB_TABLE(StageClearReward,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(stage_id).NotNull(),
             DB_COLUMN(lottery_order).NotNull(),
             DB_COLUMN(drop_count_limit_type).NotNull(),
             DB_COLUMN(percent).NotNull(),
             DB_COLUMN(reward_content_group_id).NotNull(),
             DB_COLUMN(treasure_radar_enabled).NotNull().Default("0"),
             DB_COLUMN(is_feature).NotNull().Default("0"))
};

// A reward for a clear score.
struct StageScoreReward {
    int id = 0;
    int stage_id = 0;
    int score = 0;
    int reward_content_group_id = 0;
    bool is_feature = false;

    DB_TABLE(StageScoreReward,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(stage_id).NotNull(),
             DB_COLUMN(score).NotNull(),
             DB_COLUMN(reward_content_group_id).NotNull(),
             DB_COLUMN(is_feature).NotNull().Default("0"))
};

// The hint of a stage and the stats that make a follower recommended; a threshold of 0 is not used.
struct StageHint {
    int id = 0;
    std::string message;
    bool recommended_target_attribute_1 = false;
    bool recommended_target_attribute_2 = false;
    bool recommended_target_attribute_3 = false;
    bool recommended_target_attribute_4 = false;
    bool recommended_target_attribute_5 = false;
    bool recommended_target_attribute_6 = false;
    float recommended_dispatch_cooldown_seconds = 0;
    int recommended_hp = 0;
    float recommended_detectable_distance = 0;
    float recommended_attack_cooldown_seconds = 0;
    int recommended_power = 0;
    float recommended_move_distance_per_second = 0;
    AbilityType recommended_ability_type{};

    DB_TABLE(StageHint,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(message).NotNull(),
             DB_COLUMN(recommended_target_attribute_1).NotNull().Default("0"),
             DB_COLUMN(recommended_target_attribute_2).NotNull().Default("0"),
             DB_COLUMN(recommended_target_attribute_3).NotNull().Default("0"),
             DB_COLUMN(recommended_target_attribute_4).NotNull().Default("0"),
             DB_COLUMN(recommended_target_attribute_5).NotNull().Default("0"),
             DB_COLUMN(recommended_target_attribute_6).NotNull().Default("0"),
             DB_COLUMN(recommended_dispatch_cooldown_seconds).NotNull(),
             DB_COLUMN(recommended_hp).NotNull(),
             DB_COLUMN(recommended_detectable_distance).NotNull(),
             DB_COLUMN(recommended_attack_cooldown_seconds).NotNull(),
             DB_COLUMN(recommended_power).NotNull(),
             DB_COLUMN(recommended_move_distance_per_second).NotNull(),
             DB_COLUMN(recommended_ability_type).NotNull())
};

// A follower named by a hint. The id is no primary key: rows may share it, and reads return them
// in insertion order.
struct StageHintRecommendationFollower {
    int id = 0;
    int stage_hint_id = 0;
    int follower_id = 0;

    DB_TABLE(StageHintRecommendationFollower,
             DB_COLUMN(id).NotNull(),
             DB_COLUMN(stage_hint_id).NotNull(),
             DB_COLUMN(follower_id).NotNull())
};

// A notice badge on a stage-category tab, shown from notice_start_at until before notice_end_at.
struct StageCategoryNotice {
    int id = 0;
    StageCategory stage_category{};
    int notice_resource_id = 0;
    engine::DateTime notice_start_at;
    engine::DateTime notice_end_at;

    DB_TABLE(StageCategoryNotice,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(stage_category).NotNull(),
             DB_COLUMN(notice_resource_id).NotNull(),
             DB_COLUMN(notice_start_at).NotNull(),
             DB_COLUMN(notice_end_at).NotNull())
};

// The tables of this header, from StageMap to StageCategoryNotice.
const std::vector<RecordType>& MasterStageTableTypes();

}  // namespace game
