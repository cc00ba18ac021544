#pragma once
#include "assets/CharacterAssetURI.h"
#include <memory>
#include <string>
#include <vector>

#include "data/Enumerations.h"
#include "framework/JsonFields.h"

namespace game {

// What a unit of either side is built from: HP, ranges, attacks, abilities, knockbacks, movement,
// dispatch lines, effects and attribute masks. Plain records: filled from master data when a battle
// is set up and stored as JSON with a suspended battle, one key per field in field order.
class BattleSoldierSettings {
public:
    struct AttackSettings {
        int power = 0;               // the hit's power before the damage formula
        bool abilityEnabled = false; // the hit carries the owner's advantage and hit-effect abilities

        API_FIELDS(AttackSettings, API_FIELD(power), API_FIELD(abilityEnabled))
    };
    struct AbilitySettings {
        AbilityType type{};
        std::vector<int> args;       // value_1 .. value_4 of the master row
        // The n-th argument, 0 when the row has fewer.
        int Arg(size_t index) const { return index < args.size() ? args[index] : 0; }

        API_FIELDS(AbilitySettings, API_FIELD(type), API_FIELD(args))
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

    API_FIELDS(BattleSoldierSettings, API_FIELD(hp), API_FIELD(lifeLimit), API_FIELD(skeletonPath),
               API_FIELD(skeletonDataAssetURI), API_FIELD(thumbnailAssetURI), API_FIELD(detectableDistance),
               API_FIELD(minAttackRange), API_FIELD(maxAttackRange), API_FIELD(attackCooldownSeconds),
               API_FIELD(attacks), API_FIELD(attackSERequestName), API_FIELD(abilities), API_FIELD(knockbackCount),
               API_FIELD(knockbackID), API_FIELD(moveDistancePerSecond), API_FIELD(movableOnAttackCooldown),
               API_FIELD(minDispatchLine), API_FIELD(maxDispatchLine), API_FIELD(dispatchEffectID),
               API_FIELD(deadEffectID), API_FIELD(attributeFlags), API_FIELD(attackTargetAttributeFlags),
               API_FIELD(abilityTargetAttributeFlags))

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

    API_FIELDS(BattleFollowerSoldierSettings, API_BASE(BattleSoldierSettings), API_FIELD(settingsID),
               API_FIELD(dispatchCost), API_FIELD(dispatchCooldownSeconds), API_FIELD(canDisplayDispatchUI),
               API_FIELD(isDispatchConditionMatched), API_FIELD(rarity), API_FIELD(reincarnatedFollowerSoldierSettingsID))
};

struct BattleEnemySoldierDispatchConditionSettings {
    int limitDispatchCount = 0;  // 0: without end
    float seconds = 0;
    int baseHPPercent = 100;     // 100: by time alone
    float minCooldownSeconds = 0;
    float maxCooldownSeconds = 0;

    API_FIELDS(BattleEnemySoldierDispatchConditionSettings, API_FIELD(limitDispatchCount), API_FIELD(seconds),
               API_FIELD(baseHPPercent), API_FIELD(minCooldownSeconds), API_FIELD(maxCooldownSeconds))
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

    API_FIELDS(BattleEnemySoldierSettings, API_BASE(BattleSoldierSettings), API_FIELD(stageEnemyID), API_FIELD(name),
               API_FIELD(dispatchCondition), API_FIELD(dropMoney), API_FIELD(dispatchBlowEnabled), API_FIELD(isBoss),
               API_FIELD(bossBGMRequestName), API_FIELD(bossHPBarSplitCount), API_FIELD(bossCutinAssetURI),
               API_FIELD(dispatchable), API_FIELD(reincarnatedStageEnemyID))

    const std::string& BossCutinAssetURI();
};

// One per side.
struct BattleSoldierBaseSettings {
    int resourceID = 0;       // the base look
    int hp = 0;
    int maxSoldierCount = 0;  // units of that side on the field, the base included

    API_FIELDS(BattleSoldierBaseSettings, API_FIELD(resourceID), API_FIELD(hp), API_FIELD(maxSoldierCount))
};

}  // namespace game
