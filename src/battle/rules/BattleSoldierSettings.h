#pragma once
#include "assets/CharacterAssetURI.h"
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/Enumerations.h"

namespace game {

// What a unit of either side is built from: HP, ranges, attacks, abilities, knockbacks, movement,
// dispatch lines, effects and attribute masks. Plain records: filled from master data when a battle
// is set up and stored as JSON with a suspended battle, one key per field in field order.
class BattleSoldierSettings {
public:
    struct AttackSettings {
        int power = 0;               // the hit's power before the damage formula
        bool abilityEnabled = false; // the hit carries the owner's advantage and hit-effect abilities
    };
    struct AbilitySettings {
        AbilityType type{};
        std::vector<int> args;       // value_1 .. value_4 of the master row
        // The n-th argument, 0 when the row has fewer.
        int Arg(size_t index) const { return index < args.size() ? args[index] : 0; }
    };

    BattleSoldierSettings() = default;
    BattleSoldierSettings(const BattleSoldierSettings&) = default;
    BattleSoldierSettings& operator=(const BattleSoldierSettings&) = default;
    virtual ~BattleSoldierSettings() = default;

    int hp = 0;
    float lifeLimit = 0;
    std::string skeletonPath;
    std::string skeletonDataAssetURI;
    std::string thumbnailAssetURI;
    float detectableDistance = 0;
    float minAttackRange = 0;
    float maxAttackRange = 0;
    float attackCooldownSeconds = 0;
    std::vector<AttackSettings> attacks;
    std::string attackSERequestName;
    std::vector<AbilitySettings> abilities;
    int knockbackCount = 0;
    int knockbackID = 0;
    float moveDistancePerSecond = 0;
    bool movableOnAttackCooldown = false;
    int minDispatchLine = 0;
    int maxDispatchLine = 0;
    int dispatchEffectID = 0;
    int deadEffectID = 0;
    int attributeFlags = 0;
    int attackTargetAttributeFlags = 0;
    int abilityTargetAttributeFlags = 0;

    bool HasAbility(AbilityType type) const;
    // The first ability of that type, or null.
    const AbilitySettings* FindAbility(AbilityType type) const;
    // Knockback thresholds from the highest down: (count - 1) x step, ..., step, 0 with
    // step = hp / count (integer division); empty without knockbacks.
    std::vector<int> GetKnockbackHPList() const;
    // The same list written into `list` (its room reused).
    void FillKnockbackHPList(std::vector<int>& list) const;

    // Derived from skeletonPath on first read when the cached address is empty, then kept.
    const std::string& SkeletonDataAssetURI();
    const std::string& ThumbnailAssetURI();
};

class BattleFollowerSoldierSettings : public BattleSoldierSettings {
public:
    int settingsID = 0;
    int dispatchCost = 0;
    float dispatchCooldownSeconds = 0;
    bool canDisplayDispatchUI = true;
    bool isDispatchConditionMatched = true;
    Rarity rarity{};
    int reincarnatedFollowerSoldierSettingsID = 0;
};

struct BattleEnemySoldierDispatchConditionSettings {
    int limitDispatchCount = 0;  // 0: without end
    float seconds = 0;
    int baseHPPercent = 100;     // 100: by time alone
    float minCooldownSeconds = 0;
    float maxCooldownSeconds = 0;
};

class BattleEnemySoldierSettings : public BattleSoldierSettings {
public:
    int stageEnemyID = 0;
    std::string name;
    BattleEnemySoldierDispatchConditionSettings dispatchCondition;
    int dropMoney = 0;
    bool dispatchBlowEnabled = false;
    bool isBoss = false;
    std::string bossBGMRequestName;
    int bossHPBarSplitCount = 0;
    std::string bossCutinAssetURI;
    bool dispatchable = false;
    int reincarnatedStageEnemyID = 0;

    const std::string& BossCutinAssetURI();
};

// One per side.
struct BattleSoldierBaseSettings {
    int resourceID = 0;       // the base look
    int hp = 0;
    int maxSoldierCount = 0;  // units of that side on the field, the base included
};

// JSON: one key per field, named and ordered as the fields; enums as numbers. A missing key leaves
// the field at its default.
void to_json(nlohmann::ordered_json& j, const BattleSoldierSettings::AttackSettings& s);
void from_json(const nlohmann::ordered_json& j, BattleSoldierSettings::AttackSettings& s);
void to_json(nlohmann::ordered_json& j, const BattleSoldierSettings::AbilitySettings& s);
void from_json(const nlohmann::ordered_json& j, BattleSoldierSettings::AbilitySettings& s);
void to_json(nlohmann::ordered_json& j, const BattleSoldierSettings& s);
void from_json(const nlohmann::ordered_json& j, BattleSoldierSettings& s);
void to_json(nlohmann::ordered_json& j, const BattleFollowerSoldierSettings& s);
void from_json(const nlohmann::ordered_json& j, BattleFollowerSoldierSettings& s);
void to_json(nlohmann::ordered_json& j, const BattleEnemySoldierDispatchConditionSettings& s);
void from_json(const nlohmann::ordered_json& j, BattleEnemySoldierDispatchConditionSettings& s);
void to_json(nlohmann::ordered_json& j, const BattleEnemySoldierSettings& s);
void from_json(const nlohmann::ordered_json& j, BattleEnemySoldierSettings& s);
void to_json(nlohmann::ordered_json& j, const BattleSoldierBaseSettings& s);
void from_json(const nlohmann::ordered_json& j, BattleSoldierBaseSettings& s);

}  // namespace game
