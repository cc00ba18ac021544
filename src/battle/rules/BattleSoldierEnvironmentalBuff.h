#pragma once
#include <memory>
#include <vector>

#include "battle/rules/BattleSoldierSettings.h"
#include "engine/Event.h"

namespace game {

class BattleSoldier;

// The battle's registry of the field-wide buffs: AttackAllUpgrade raises the owner's side,
// AttackAllDowngrade lowers the other side, for as long as the owner is on the field. Several owners
// do not add up: a unit is under the strongest upgrade and the strongest downgrade that reach it.
class BattleSoldierEnvironmentalBuff {
public:
    using AbilitySettings = BattleSoldierSettings::AbilitySettings;

    struct AbilityData {
        int SoldierID = 0;             // the owner's unit ID
        int TargetAttributeFlags = 0;  // the owner's ability target flags at registration
        std::shared_ptr<const AbilitySettings> Ability;  // the owner's own ability, shared
    };

    // Adds a 402 or 403 ability of the soldier (others are ignored, without event) before the first
    // entry of its side's list whose strength (args[0]) is smaller; then OnBuffChanged.
    void RegisterAbility(const BattleSoldier& soldier, std::shared_ptr<const AbilitySettings> ability);
    // Removes every entry of the soldier; then OnBuffChanged, also when there was none.
    void UnregisterAbilities(const BattleSoldier& soldier);

    // A follower: the strongest follower upgrade. An enemy: the strongest enemy upgrade whose target
    // flags share a bit with its attributes.
    std::shared_ptr<const AbilitySettings> GetEffectiveAttackAllUpgradeAbility(const BattleSoldier& soldier) const;
    // A follower: the strongest enemy downgrade. An enemy: the strongest follower downgrade whose
    // target flags share a bit with its attributes.
    std::shared_ptr<const AbilitySettings> GetEffectiveAttackAllDowngradeAbility(const BattleSoldier& soldier) const;

    engine::Event<> OnBuffChanged;

    const std::vector<AbilityData>& FollowerAttackAllUpgradeAbilities() const { return followerAttackAllUpgradeAbilities; }
    const std::vector<AbilityData>& FollowerAttackAllDowngradeAbilities() const {
        return followerAttackAllDowngradeAbilities;
    }
    const std::vector<AbilityData>& EnemyAttackAllUpgradeAbilities() const { return enemyAttackAllUpgradeAbilities; }
    const std::vector<AbilityData>& EnemyAttackAllDowngradeAbilities() const { return enemyAttackAllDowngradeAbilities; }

private:
    std::vector<AbilityData> followerAttackAllUpgradeAbilities;
    std::vector<AbilityData> followerAttackAllDowngradeAbilities;
    std::vector<AbilityData> enemyAttackAllUpgradeAbilities;
    std::vector<AbilityData> enemyAttackAllDowngradeAbilities;
};

}  // namespace game
