/*
 * Keeps four lists of field-wide attack abilities, one per side and direction, each sorted by
 * descending strength, so that a query takes the first entry that applies instead of adding
 * entries up. Registering sorts an ability into the list of its owner's side; unregistering
 * removes the owner's entries by unit ID. Both raise OnBuffChanged once the lists are up to date,
 * so a listener that queries from its handler gets the new answer.
 */
#include "battle/rules/BattleSoldierEnvironmentalBuff.h"

#include <algorithm>

#include "battle/rules/BattleSoldier.h"

namespace game {
namespace {

using List = std::vector<BattleSoldierEnvironmentalBuff::AbilityData>;

// Inserts before the first strictly weaker entry, so equal strengths keep their order of
// registration: a second 20 put into 30, 20, 10 lands between the old 20 and the 10.
void InsertByStrength(List& list, BattleSoldierEnvironmentalBuff::AbilityData data) {
    int strength = data.Ability->Arg(0);
    auto at = std::find_if(list.begin(), list.end(),
                           [&](const BattleSoldierEnvironmentalBuff::AbilityData& e) { return e.Ability->Arg(0) < strength; });
    list.insert(at, std::move(data));
}

// The first match is the strongest one only because the list is sorted. An entry with target flags
// 0 matches no unit.
std::shared_ptr<const BattleSoldierSettings::AbilitySettings> FirstReaching(const List& list, int attributeFlags) {
    for (const auto& entry : list)
        if ((entry.TargetAttributeFlags & attributeFlags) != 0) return entry.Ability;
    return nullptr;
}

}  // namespace

void BattleSoldierEnvironmentalBuff::RegisterAbility(const BattleSoldier& soldier,
                                                      std::shared_ptr<const AbilitySettings> ability) {
    if (!ability) return;
    bool upgrade = ability->type == AbilityType::AttackAllUpgrade;
    bool downgrade = ability->type == AbilityType::AttackAllDowngrade;
    if (!upgrade && !downgrade) return;
    AbilityData data;
    data.SoldierID = soldier.ID();
    // Flags are copied now, so later changes to the settings do not alter the entry. Without
    // settings they are 0, which reaches no enemy, while the follower queries ignore flags.
    data.TargetAttributeFlags = soldier.Settings() ? soldier.Settings()->abilityTargetAttributeFlags : 0;
    data.Ability = std::move(ability);
    List& list = soldier.IsFollower() ? (upgrade ? followerAttackAllUpgradeAbilities : followerAttackAllDowngradeAbilities)
                                      : (upgrade ? enemyAttackAllUpgradeAbilities : enemyAttackAllDowngradeAbilities);
    InsertByStrength(list, std::move(data));
    OnBuffChanged.Invoke();
}

void BattleSoldierEnvironmentalBuff::UnregisterAbilities(const BattleSoldier& soldier) {
    int id = soldier.ID();
    // All four lists are searched by ID alone, so removal does not depend on the soldier's side or
    // its current abilities.
    auto owned = [id](const AbilityData& e) { return e.SoldierID == id; };
    std::erase_if(followerAttackAllUpgradeAbilities, owned);
    std::erase_if(followerAttackAllDowngradeAbilities, owned);
    std::erase_if(enemyAttackAllUpgradeAbilities, owned);
    std::erase_if(enemyAttackAllDowngradeAbilities, owned);
    OnBuffChanged.Invoke();
}

std::shared_ptr<const BattleSoldierSettings::AbilitySettings>
BattleSoldierEnvironmentalBuff::GetEffectiveAttackAllUpgradeAbility(const BattleSoldier& soldier) const {
    if (soldier.IsFollower())
        return followerAttackAllUpgradeAbilities.empty() ? nullptr : followerAttackAllUpgradeAbilities.front().Ability;
    return FirstReaching(enemyAttackAllUpgradeAbilities, soldier.AttributeFlags());
}

std::shared_ptr<const BattleSoldierSettings::AbilitySettings>
BattleSoldierEnvironmentalBuff::GetEffectiveAttackAllDowngradeAbility(const BattleSoldier& soldier) const {
    if (soldier.IsFollower())
        return enemyAttackAllDowngradeAbilities.empty() ? nullptr : enemyAttackAllDowngradeAbilities.front().Ability;
    return FirstReaching(followerAttackAllDowngradeAbilities, soldier.AttributeFlags());
}

}  // namespace game
