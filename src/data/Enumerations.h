#pragma once
#include "framework/DayOfWeekSupplement.h"
// The enumerations that master data stores (as their int values), and the static supplement
// classes that turn some of them into display texts, icon addresses and flags.
//
// A value the server sends that is not a listed member is kept as its number, never rejected;
// every supplement function answers such a value with its stated default.

#include <optional>
#include <string>
#include <vector>

namespace game {

// Follower.rarity
enum class Rarity : int { N = 1, R = 2, SR = 3, UR = 4, EX = 5 };

// EnemyAttribute.enemy_attribute_type
enum class EnemyAttributeType : int { Gorgeous = 1, Herakles = 2, Heaven = 3, Abyss = 4, Metals = 5 };

// FollowerTargetAttribute / EnemyTargetAttribute.ability_target_type
enum class AbilityTargetType : int {
    GorgeousOnly = 1,
    HeraklesOnly = 2,
    HeavenOnly = 3,
    AbyssOnly = 4,
    MetalsOnly = 5,
    AttributedOnly = 101,
    UnattributedOnly = 102,
};

// FollowerAbility / EnemyAbility.ability_type, StageHint.recommended_ability_type
enum class AbilityType : int {
    SingleAttack = 1,
    RangeAttack = 2,
    DistantAttack = 3,
    Limitation = 101,
    Dive = 102,
    ShockWave = 103,
    Warp = 104,
    Critical = 105,
    AttackAdvantage = 106,
    TargetAttackDowngrade = 107,
    TargetStopMove = 108,
    TargetSlowDownMoveSpeed = 109,
    TargetBlown = 110,
    BarrierBreaker = 111,
    RevivalBreaker = 112,
    MoneyUpgrade = 113,
    Metals = 201,
    Barrier = 202,
    DefenceAdvantage = 203,
    ReduceShockWave = 204,
    BlockShockWave = 205,
    Survive = 301,
    Reincarnation = 302,
    Revival = 303,
    WickedPlay = 304,
    AttackUpgrade = 401,
    AttackAllUpgrade = 402,
    AttackAllDowngrade = 403,
    Advantage = 404,
    InvalidAttackDowngrade = 501,
    InvalidStopMove = 502,
    InvalidSlowDownMoveSpeed = 503,
    InvalidBlown = 504,
    InvalidWarp = 505,
};

// StageMap.stage_category, StageCategoryNotice.stage_category
enum class StageCategory : int { Main = 1, Legend = 2, Event = 3 };

// StageMapEventSchedule.stage_map_event_type
enum class StageMapEventType : int {
    TreasureFestival = 1,
    HalfStamina = 2,
    TargetStageTreasureFestival = 3,
    TargetStageHalfStamina = 4,
};

// StageMap.button_type
enum class StageMapButtonType : int { Normal = 1, Large = 2 };

// The weekday columns of schedules and missions (0: no weekday condition) are game::DayOfWeek,
// Monday 1 to Sunday 7, from framework/DayOfWeekSupplement.h.

// Stage.difficulty
enum class Difficulty : int {
    Normal = 1,
    Hard = 2,
    VeryHard = 3,
    Difficult = 4,
    VeryDifficult = 5,
    Hell = 6,
    SuperHell = 7,
};

// StageClearReward / StageEnemyReward.drop_count_limit_type
enum class DropCountLimitType : int { NoLimit = 1, OnceAtStage = 2, OnceAtWhole = 3, OnceAtOpenPeriod = 4 };

// Facility.facility_type
enum class FacilityType : int {
    BaseHp = 1,
    CannonAttack = 2,
    CannonCharge = 3,
    Money = 4,
    MoneyEarning = 5,
    Stamina = 6,
    CooldownShorten = 7,
    Experience = 8,
    MoneyUpgrade = 9,
};

// The member name of a facility type ("MoneyEarning"); an unlisted value as its number.
std::string ToString(FacilityType value);

// StageMapTreasureEffect.treasure_effect_type
enum class TreasureEffectType : int {
    MoneyEarningUpgrade = 1,
    MaxMoneyUpgrade = 2,
    CooldownShortenUpgrade = 3,
    ExperienceUpgrade = 4,
    BaseHpUpgrade = 5,
    BountyUpgrade = 6,
    FollowerHpUpgrade = 7,
    FollowerAttackUpgrade = 8,
    CannonAttackUpgrade = 9,
    CannonChargeUpgrade = 10,
    MaxStaminaUpgrade = 11,
    StaminaRecoverUpgrade = 12,
    BossWeakening = 13,
    MoonStaminaRecoverUpgrade = 14,
    HyakkiDurationUpgrade = 15,
    TargetGorgeousBoosting = 101,
    TargetHeraklesBoosting = 102,
    TargetHeavenBoosting = 103,
    TargetAbyssBoosting = 104,
    TargetMetalsBoosting = 105,
};

// UserStage.treasure_status
enum class TreasureStatus : int { Not = 1, Bad = 2, Normal = 3, Great = 4 };

// Gacha.cost_type
enum class GachaCostType : int { GemAndItem = 1, ItemOnly = 2 };

// Gacha.gacha_display_condition_type
enum class GachaDisplayConditionType : int { HadItem = 1, UserRank = 2, CreateUserPassageOfTime = 3 };

// Shop.shop_type
enum class ShopType : int { Basic = 1, Lottery = 3 };

// ShopBasicMerchandise / ShopLotteryMerchandise.cost_type
enum class ShopCostType : int { Item = 1, Experience = 2, Gem = 3 };

// Mission.mission_type
enum class MissionType : int { Once = 1, Daily = 2, Weekly = 3 };

// Mission.mission_clear_condition_type
enum class MissionClearConditionType : int {
    UserRank = 1,
    FollowerCount = 2,
    LoginCount = 3,
    StageClearCount = 4,
    TreasureEffect = 5,
    TreasureCount = 6,
    StageMapTreasureComplete = 7,
    ReducedStamina = 8,
    HyakkiUseCount = 9,
    StageCategoryClearCount = 10,
    WeeklyMissionClearCount = 11,
    DailyMissionClearCount = 12,
    TotalLoginCount = 101,
    TotalStageClearCount = 102,
    TotalStageCategoryClearCount = 103,
    TotalReducedStamina = 104,
    TotalHyakkiUseCount = 105,
};

class RaritySupplement {
public:
    RaritySupplement() = delete;
    // "ノーマル", "レア", "激レア", "超激レア", "SP"; the empty text for other values.
    static std::string ToLocalizedString(Rarity target);
};

class EnemyAttributeTypeSupplement {
public:
    EnemyAttributeTypeSupplement() = delete;
    // The attribute's display name; the empty text for other values.
    static std::string ToLocalizedString(EnemyAttributeType target);
    // The attribute's description; the empty text for other values.
    static std::string GetDescription(EnemyAttributeType target);
    // "resources:///Textures/AttributeIcon/Icon_Attribute_005" for any value, unchecked.
    static std::string GetIconURI(EnemyAttributeType target);
};

class AbilityTargetTypeSupplement {
public:
    AbilityTargetTypeSupplement() = delete;
    // The attribute name for the five attribute targets, "属性持ち" / "ノーマル" for the two
    // others; the empty text for unlisted values.
    static std::string GetLocalizedName(AbilityTargetType target);
    // The attribute of the same number for the five attribute targets; Gorgeous for every other value.
    static EnemyAttributeType GetEnemyAttributeType(AbilityTargetType target);
};

class AbilityTypeSupplement {
public:
    enum class AbilityDisplayCategory : int { Unknown = 0, SpecialEffect = 1, Ability = 2 };

    AbilityTypeSupplement() = delete;
    // "resources:///Textures/AbilityIcon/Icon_Ability_105" for any value, unchecked.
    static std::string GetIconURI(AbilityType target);
    // The display name; the empty text for the unreleased types and for unlisted values.
    static std::string GetName(AbilityType target);
    // Unknown for unlisted values.
    static AbilityDisplayCategory GetDisplayCategory(AbilityType target);
    // Whether the status view lists the ability; false for unlisted values.
    static bool IsReleaseAbility(AbilityType target);
    // The description of an ability. args are the ability row's value_1 .. value_4 (nullopt when the
    // caller has no row); abilityTargetTypes are the target kinds of the character, named by the
    // "target" abilities 402 and 403 (nullopt for the fixed wording). Where a type has a wording
    // without values, args of nullopt, or args shorter than its wording needs, give that wording.
    static std::string GetDescription(AbilityType target, const std::optional<std::vector<int>>& args,
                                      bool isFollower,
                                      const std::optional<std::vector<AbilityTargetType>>& abilityTargetTypes);
    // The names of the target kinds in order, joined by "、".
    static std::string GetTargetTypeString(const std::vector<AbilityTargetType>& abilityTargetTypes);
};

class StageCategorySupplement {
public:
    StageCategorySupplement() = delete;
    // "物語", "外伝", "イベント"; the empty text for other values.
    static std::string ToLocalizedString(StageCategory target);
};

class StageMapEventTypeSupplement {
public:
    StageMapEventTypeSupplement() = delete;
    // The banner text of a map event; the empty text for other values.
    static std::string ToLocalizedString(StageMapEventType target);
};

}  // namespace game
