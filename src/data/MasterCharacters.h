#pragma once
// Master tables of characters (followers and enemies), facilities, items and reward contents.
//
// Common to every master table: the server assigns the int key `id` (never auto-incremented);
// the client only reads the rows, which the master-data load replaces. Every bool column has the
// default "0". A column declared without NotNull is one the server may leave empty; it reads as
// 0 or the empty text, which the rules treat as none.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/ContentType.h"
#include "data/Enumerations.h"
#include "data/ItemType.h"
#include "data/Record.h"

namespace game {

struct FollowerTribe;
struct FollowerAbility;
struct FollowerTargetAttribute;
struct FollowerEvolutionRecipe;
struct Stage;
struct UserStage;
struct UserItem;

// A collectable character: one row per evolution step. The id is also the content id of
// ContentType::Follower.
struct Follower {
    int id = 0;
    std::string name;
    std::string kana;
    std::string description;
    std::string spine_path;
    std::string how_to_get_hint;
    Rarity rarity{};
    bool is_still_in_pool = false;
    int follower_sale_content_group_id = 0;
    int follower_tribe_group_id = 0;
    int follower_experience_group_id = 0;
    int read_library_reward_group_id = 0;
    int dispatch_cost = 0;
    float dispatch_cooldown_seconds = 0;
    int hp = 0;
    float lifelimit = 0;
    int attack_se_request_id = 0;
    float detectable_distance = 0;
    float min_attack_range = 0;
    float max_attack_range = 0;
    float attack_cooldown_seconds = 0;
    int power_of_attack_1 = 0;
    int power_of_attack_2 = 0;
    int power_of_attack_3 = 0;
    bool ability_enabled_in_attack_1 = false;
    bool ability_enabled_in_attack_2 = false;
    bool ability_enabled_in_attack_3 = false;
    int knockback_count = 0;
    int knockback_pattern_id = 0;
    float move_distance_per_second = 0;
    bool movable_on_attack_cooldown = false;
    int min_line = 0;
    int max_line = 0;
    int dispatch_effect_pattern_id = 0;
    int dead_effect_pattern_id = 0;

    DB_TABLE(Follower,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(name).NotNull(),
             DB_COLUMN(kana).NotNull(),
             DB_COLUMN(description).NotNull(),
             DB_COLUMN(spine_path).NotNull(),
             DB_COLUMN(how_to_get_hint).NotNull(),
             DB_COLUMN(rarity).NotNull(),
             DB_COLUMN(is_still_in_pool).NotNull().Default("0"),
             DB_COLUMN(follower_sale_content_group_id).NotNull(),
             DB_COLUMN(follower_tribe_group_id).NotNull(),
             DB_COLUMN(follower_experience_group_id).NotNull(),
             DB_COLUMN(read_library_reward_group_id).NotNull(),
             DB_COLUMN(dispatch_cost).NotNull(),
             DB_COLUMN(dispatch_cooldown_seconds).NotNull(),
             DB_COLUMN(hp).NotNull(),
             DB_COLUMN(lifelimit).NotNull(),
             DB_COLUMN(attack_se_request_id).NotNull(),
             DB_COLUMN(detectable_distance).NotNull(),
             DB_COLUMN(min_attack_range).NotNull(),
             DB_COLUMN(max_attack_range).NotNull(),
             DB_COLUMN(attack_cooldown_seconds).NotNull(),
             DB_COLUMN(power_of_attack_1),
             DB_COLUMN(power_of_attack_2),
             DB_COLUMN(power_of_attack_3),
             DB_COLUMN(ability_enabled_in_attack_1).NotNull().Default("0"),
             DB_COLUMN(ability_enabled_in_attack_2).NotNull().Default("0"),
             DB_COLUMN(ability_enabled_in_attack_3).NotNull().Default("0"),
             DB_COLUMN(knockback_count).NotNull(),
             DB_COLUMN(knockback_pattern_id).NotNull(),
             DB_COLUMN(move_distance_per_second).NotNull(),
             DB_COLUMN(movable_on_attack_cooldown).NotNull().Default("0"),
             DB_COLUMN(min_line).NotNull(),
             DB_COLUMN(max_line).NotNull(),
             DB_COLUMN(dispatch_effect_pattern_id).NotNull(),
             DB_COLUMN(dead_effect_pattern_id).NotNull())

    // Rules of followers (data/FollowerRules.cpp). level is always the effective level, the
    // owned row's level + plus.

    // The row of that id, from a lookup that follows the table; null when there is none.
    static std::shared_ptr<const Follower> GetFromID(int id);
    int GetLevelUppedHP(int level) const;
    int GetLevelUppedPowerOfAttack1(int level) const;
    int GetLevelUppedPowerOfAttack2(int level) const;
    int GetLevelUppedPowerOfAttack3(int level) const;
    // defaultValue grown by a fifth per level above 1, in single precision, truncated once at the end.
    static int CalculateLevelUppedParameter(int defaultValue, int level);
    // The largest of the three levelled attack powers.
    int GetMaxPower(int level) const;
    // The thumbnail in the asset bundles, from spine_path; the unknown character's bundle thumbnail
    // when spine_path does not name a folder and a name.
    std::string GetThumbnailUri() const;
    // The built-in thumbnail of a follower not yet known.
    static std::string GetUnknownFollowerThumbnailUri();
    // The evolution chain, by step.
    std::vector<FollowerTribe> GetTribes() const;
    // The step of this follower in its chain; 0 when the chain lacks it.
    int GetStep() const;
    // The next step of the chain up to maxStep; with loop, past the end the first step. None when
    // the chain lacks this follower.
    std::optional<FollowerTribe> GetNextStepTribe(int maxStep, bool loop) const;
    std::vector<FollowerAbility> GetAbilitys() const;
    // Read from the table on each call.
    std::vector<FollowerTargetAttribute> GetTargetAttributes() const;
    // The rows of this follower among the given ones, in their order.
    std::vector<FollowerTargetAttribute> GetTargetAttributes(
        std::span<const FollowerTargetAttribute> followerTargetAttributes) const;
};

// The evolution chains: the rows of one group_id, ordered by step.
struct FollowerTribe {
    int id = 0;
    int group_id = 0;
    int step = 0;
    int follower_id = 0;
    int evolution_condition_level = 0;
    int evolution_condition_stage_id = 0;
    std::string evolution_condition_stage_name;
    int follower_evolution_recipe_id = 0;
    std::string evolution_description;

    DB_TABLE(FollowerTribe,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(group_id).NotNull(),
             DB_COLUMN(step).NotNull(),
             DB_COLUMN(follower_id).NotNull(),
             DB_COLUMN(evolution_condition_level).NotNull(),
             DB_COLUMN(evolution_condition_stage_id),
             DB_COLUMN(evolution_condition_stage_name),
             DB_COLUMN(follower_evolution_recipe_id).NotNull(),
             DB_COLUMN(evolution_description).NotNull())

    // The group's rows by ascending step; empty for a group without rows.
    static std::vector<FollowerTribe> GetGroup(int group_id);
    std::shared_ptr<const Follower> GetFollower() const;
    // The stage that must be cleared to evolve, the player's first row of it and the recipe.
    std::optional<Stage> GetConditionStage() const;
    std::optional<UserStage> GetConditionUserStage() const;
    std::optional<FollowerEvolutionRecipe> GetEvolutionRecipe() const;
};

// Experience a follower needs to level up, per level.
struct FollowerExperience {
    int id = 0;
    int group_id = 0;
    int level = 0;
    int require_experience = 0;

    DB_TABLE(FollowerExperience,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(group_id).NotNull(),
             DB_COLUMN(level).NotNull(),
             DB_COLUMN(require_experience).NotNull())

    // The row of the group for that level; none when there is none.
    static std::optional<FollowerExperience> GetExperience(int groupId, int level);
};

// One ability of a follower; the four values go in this order to the battle and the descriptions.
struct FollowerAbility {
    int id = 0;
    int follower_id = 0;
    AbilityType ability_type{};
    int value_1 = 0;
    int value_2 = 0;
    int value_3 = 0;
    int value_4 = 0;

    DB_TABLE(FollowerAbility,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(follower_id).NotNull(),
             DB_COLUMN(ability_type).NotNull(),
             DB_COLUMN(value_1),
             DB_COLUMN(value_2),
             DB_COLUMN(value_3),
             DB_COLUMN(value_4))

    // The follower's rows in table order; empty when it has none.
    static std::vector<FollowerAbility> GetAbilitysFromFollowerId(int followerId);
};

// One enemy attribute a follower's abilities aim at.
struct FollowerTargetAttribute {
    int id = 0;
    int follower_id = 0;
    AbilityTargetType ability_target_type{};

    DB_TABLE(FollowerTargetAttribute,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(follower_id).NotNull(),
             DB_COLUMN(ability_target_type).NotNull())
};

// The price of one evolution.
struct FollowerEvolutionRecipe {
    int id = 0;
    int experience = 0;
    int follower_evolution_recipe_item_group_id = 0;

    DB_TABLE(FollowerEvolutionRecipe,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(experience).NotNull(),
             DB_COLUMN(follower_evolution_recipe_item_group_id).NotNull())
};

// An item spent by an evolution recipe.
struct FollowerEvolutionRecipeItem {
    int id = 0;
    int group_id = 0;
    int require_item_id = 0;
    int quantity = 0;
    int sort_order = 0;

    DB_TABLE(FollowerEvolutionRecipeItem,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(group_id).NotNull(),
             DB_COLUMN(require_item_id).NotNull(),
             DB_COLUMN(quantity).NotNull(),
             DB_COLUMN(sort_order).NotNull())
};

// An entry of the library's follower list.
struct FollowerLibrary {
    int id = 0;
    int follower_tribe_group_id = 0;
    bool is_secret = false;
    int sort_order = 0;

    DB_TABLE(FollowerLibrary,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(follower_tribe_group_id).NotNull(),
             DB_COLUMN(is_secret).NotNull().Default("0"),
             DB_COLUMN(sort_order).NotNull())
};

// What a sold pooled follower yields.
struct FollowerSaleContent {
    int id = 0;
    int group_id = 0;
    ContentType content_type{};
    int content_id = 0;
    int quantity = 0;

    DB_TABLE(FollowerSaleContent,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(group_id).NotNull(),
             DB_COLUMN(content_type).NotNull(),
             DB_COLUMN(content_id).NotNull(),
             DB_COLUMN(quantity).NotNull())
};

// An enemy character. The columns from hp on mean what the same Follower columns mean.
struct Enemy {
    int id = 0;
    std::string name;
    std::string kana;
    std::string description;
    std::string spine_path;
    int drop_money = 0;
    int hp = 0;
    float lifelimit = 0;
    int attack_se_request_id = 0;
    float detectable_distance = 0;
    float min_attack_range = 0;
    float max_attack_range = 0;
    float attack_cooldown_seconds = 0;
    int power_of_attack_1 = 0;
    int power_of_attack_2 = 0;
    int power_of_attack_3 = 0;
    bool ability_enabled_in_attack_1 = false;
    bool ability_enabled_in_attack_2 = false;
    bool ability_enabled_in_attack_3 = false;
    int knockback_count = 0;
    int knockback_pattern_id = 0;
    float move_distance_per_second = 0;
    bool movable_on_attack_cooldown = false;
    int min_line = 0;
    int max_line = 0;
    int dispatch_effect_pattern_id = 0;
    int dead_effect_pattern_id = 0;

    DB_TABLE(Enemy,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(name).NotNull(),
             DB_COLUMN(kana).NotNull(),
             DB_COLUMN(description).NotNull(),
             DB_COLUMN(spine_path).NotNull(),
             DB_COLUMN(drop_money).NotNull(),
             DB_COLUMN(hp).NotNull(),
             DB_COLUMN(lifelimit).NotNull(),
             DB_COLUMN(attack_se_request_id).NotNull(),
             DB_COLUMN(detectable_distance).NotNull(),
             DB_COLUMN(min_attack_range).NotNull(),
             DB_COLUMN(max_attack_range).NotNull(),
             DB_COLUMN(attack_cooldown_seconds).NotNull(),
             DB_COLUMN(power_of_attack_1),
             DB_COLUMN(power_of_attack_2),
             DB_COLUMN(power_of_attack_3),
             DB_COLUMN(ability_enabled_in_attack_1).NotNull().Default("0"),
             DB_COLUMN(ability_enabled_in_attack_2).NotNull().Default("0"),
             DB_COLUMN(ability_enabled_in_attack_3).NotNull().Default("0"),
             DB_COLUMN(knockback_count).NotNull(),
             DB_COLUMN(knockback_pattern_id).NotNull(),
             DB_COLUMN(move_distance_per_second).NotNull(),
             DB_COLUMN(movable_on_attack_cooldown).NotNull().Default("0"),
             DB_COLUMN(min_line).NotNull(),
             DB_COLUMN(max_line).NotNull(),
             DB_COLUMN(dispatch_effect_pattern_id).NotNull(),
             DB_COLUMN(dead_effect_pattern_id).NotNull())

    // The strongest attack among those whose ability flag is set; power_of_attack_1 when no flag is.
    int GetMaxPower() const;
    // The enemy's thumbnail once met (and when it has a skeleton), else the bundle thumbnail of the
    // unknown character.
    std::string GetThumbnailURL(bool hasEncountered) const;
};

// One ability of an enemy; as FollowerAbility.
struct EnemyAbility {
    int id = 0;
    int enemy_id = 0;
    AbilityType ability_type{};
    int value_1 = 0;
    int value_2 = 0;
    int value_3 = 0;
    int value_4 = 0;

    DB_TABLE(EnemyAbility,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(enemy_id).NotNull(),
             DB_COLUMN(ability_type).NotNull(),
             DB_COLUMN(value_1),
             DB_COLUMN(value_2),
             DB_COLUMN(value_3),
             DB_COLUMN(value_4))
};

// One attribute of an enemy; an enemy without rows has none.
struct EnemyAttribute {
    int id = 0;
    int enemy_id = 0;
    EnemyAttributeType enemy_attribute_type{};
    int priority = 0;

    DB_TABLE(EnemyAttribute,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(enemy_id).NotNull(),
             DB_COLUMN(enemy_attribute_type).NotNull(),
             DB_COLUMN(priority).NotNull())
};

// One target kind of an enemy's abilities.
struct EnemyTargetAttribute {
    int id = 0;
    int enemy_id = 0;
    AbilityTargetType ability_target_type{};

    DB_TABLE(EnemyTargetAttribute,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(enemy_id).NotNull(),
             DB_COLUMN(ability_target_type).NotNull())
};

// An entry of the library's enemy list.
struct EnemyLibrary {
    int id = 0;
    int enemy_id = 0;
    int sort_order = 0;

    DB_TABLE(EnemyLibrary,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(enemy_id).NotNull(),
             DB_COLUMN(sort_order).NotNull())
};

// A facility of the base. The id is also the content id of ContentType::Facility.
struct Facility {
    int id = 0;
    FacilityType facility_type{};
    int facility_experience_group_id = 0;

    DB_TABLE(Facility,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(facility_type).NotNull(),
             DB_COLUMN(facility_experience_group_id).NotNull())

    // The display text of the key "FacilityDescription{type}", the facility type written as its
    // member name ("FacilityDescriptionMoneyEarning"; an unlisted type as its number).
    std::string GetDescription() const;
};

// Experience a facility needs to level up, per level.
struct FacilityExperience {
    int id = 0;
    int group_id = 0;
    int level = 0;
    int require_experience = 0;

    DB_TABLE(FacilityExperience,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(group_id).NotNull(),
             DB_COLUMN(level).NotNull(),
             DB_COLUMN(require_experience).NotNull())
};

// An item. The id is also the content id of ContentType::Item; the five values mean what the
// item type says.
struct Item {
    int id = 0;
    std::string name;
    std::string description;
    int item_resource_id = 0;
    ItemType item_type{};
    int value_1 = 0;
    int value_2 = 0;
    int value_3 = 0;
    int value_4 = 0;
    int value_5 = 0;

    DB_TABLE(Item,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(name).NotNull(),
             DB_COLUMN(description).NotNull(),
             DB_COLUMN(item_resource_id).NotNull(),
             DB_COLUMN(item_type).NotNull(),
             DB_COLUMN(value_1),
             DB_COLUMN(value_2),
             DB_COLUMN(value_3),
             DB_COLUMN(value_4),
             DB_COLUMN(value_5))

    // Rules of items (data/UserItem.cpp).

    // The row of that id, from a lookup that follows the table; null when there is none.
    static std::shared_ptr<const Item> GetFromID(int id);
    // The item's item_resource_id; 0 when there is no such item.
    static int GetResourceID(int id);
    // The display name: for evolution materials the fixed name of their kind ("経典" for value_2 0,
    // "お札" otherwise), else the name column.
    std::string GetLocalizedName() const;
    // The localised counter word shown after a number of this item.
    std::string GetItemCountName() const;
    // The holding cap the receive checks test against: 9,999,999 for VIP points, else 999.
    int GetItemMaxQuantity() const;
    // Whether item lists show it: not the all-raisers nor gacha-ticket pieces.
    bool IsDisplayed() const;

    // The first-evolution-material notice, once per installation: a new UserItem row of an
    // evolution material with a positive quantity sets "EvolutionMaterialIsFirstNotice" when the
    // setting is absent; the notice clears it to false once shown.
    static void CheckIsFirstEvolutionMaterial(const UserItem& userItem);
    static bool CanShowEvolutionMaterialFirstNotice();
    static void DidEvolutionMaterialFirstNotice();
};

// One granted content of a reward group (the rows of one group_id, by ascending priority).
struct RewardContent {
    int id = 0;
    int group_id = 0;
    int priority = 0;
    ContentType content_type{};
    int content_id = 0;
    int quantity = 0;

    DB_TABLE(RewardContent,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(group_id).NotNull(),
             DB_COLUMN(priority).NotNull(),
             DB_COLUMN(content_type).NotNull(),
             DB_COLUMN(content_id),
             DB_COLUMN(quantity).NotNull())
};

// The tables of this header, from Follower to RewardContent.
const std::vector<RecordType>& MasterCharacterTableTypes();

}  // namespace game
