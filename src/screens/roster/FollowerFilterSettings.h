#pragma once
#include <cstdint>
#include <set>
#include <span>
#include <vector>

#include "data/Enumerations.h"
#include "data/MasterCharacters.h"
#include "engine/Event.h"

namespace game {

// The criteria of a follower list, created empty by each list screen and never saved: enabled
// rarities and target types as bit masks, enabled abilities and special effects in one set. Inside a
// criterion any enabled value lets a follower pass; a follower must pass every criterion that has a
// value; an empty criterion keeps everything.
class FollowerFilterSettings {
public:
    // The target types of the filter: the attributes with 0 added for the normal kind.
    enum class NormalAddAbilityTargetType : int {
        NormalOnly = 0,
        GorgeousOnly = 1,
        HeraklesOnly = 2,
        HeavenOnly = 3,
        AbyssOnly = 4,
        MetalsOnly = 5,
    };

    static constexpr const char* NORMAL_ABILITY_TARGET_TYPE_NAME = "ノーマル";

    std::int32_t enabledRarities = 0;
    std::int32_t enabledTargetTypes = 0;
    std::set<int> enabledAbilities;
    engine::Event<> OnChanged;

    void ActionChangedCallback() { OnChanged.Invoke(); }
    bool IsFilterEnable() const;
    std::vector<Rarity> GetEnabledRarities() const;
    std::vector<NormalAddAbilityTargetType> GetEnabledFilterTargetTypes() const;
    std::vector<AbilityType> GetEnabledAbilities() const;

    void SetRarityEnabled(Rarity rarity, bool enabled);
    bool IsRarityEnabled(Rarity rarity) const;
    void SetTargetTypeEnabled(NormalAddAbilityTargetType type, bool enabled);
    bool IsTargetTypeEnabled(NormalAddAbilityTargetType type) const;
    void SetAbilityEnabled(AbilityType type, bool enabled);
    bool IsAbilityEnabled(AbilityType type) const;

    // Whether a follower aiming at these target attributes passes the target-type criterion. One that
    // aims at every attributed enemy passes only when all six types, the normal one included, are
    // enabled; otherwise the first of its types (Gorgeous .. Metals, then unattributed as normal) that
    // is enabled lets it pass. A follower without rows fails.
    bool IsAbilityTargetSelectCheck(std::span<const FollowerTargetAttribute> targetAttributes) const;
};

// The criterion of an enemy list: enabled attributes as a bit mask, 0 standing for the normal kind.
class EnemyFilterSettings {
public:
    enum class NormalAddEnemyAttributeType : int {
        Normal = 0,
        Gorgeous = 1,
        Herakles = 2,
        Heaven = 3,
        Abyss = 4,
        Metals = 5,
    };

    std::int32_t enabledAttributeTypes = 0;
    engine::Event<> OnChanged;

    void ActionChangedCallback() { OnChanged.Invoke(); }
    bool IsFilterEnable() const { return enabledAttributeTypes != 0; }
    std::vector<NormalAddEnemyAttributeType> GetEnabledAttributeTypes() const;
    void SetAttributeTypeEnabled(NormalAddEnemyAttributeType type, bool enabled);
    bool IsAttributeTypeEnabled(NormalAddEnemyAttributeType type) const;
    // Gorgeous .. Metals to the member of the same name; any other value to Normal.
    static NormalAddEnemyAttributeType GetNormalAddEnemyAttributeType(EnemyAttributeType type);
    // An enemy without attribute rows passes exactly when Normal is enabled; one with rows when one of
    // its attributes is enabled (Normal does not count for it).
    bool IsEnemyAttributeSelectCheck(std::span<const EnemyAttribute> attributes) const;
};

}  // namespace game
