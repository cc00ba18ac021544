/*
 * Keeps the choices of the follower and enemy filters and tests followers and enemies against
 * them. Rarities, target types and attribute types live in bit masks where bit n stands for the
 * enum value n, so renumbering an enum changes what an existing mask means. Abilities are kept as
 * a collection of numbers instead. The two SelectCheck methods compare an entry's attribute rows
 * with the masks and generally need a single match to pass.
 */
#include "screens/roster/FollowerFilterSettings.h"

#include <algorithm>

namespace game {

namespace {

// For n = 3 the tested bit is 8. Numbers outside 0 to 31 read as off, and SetBit ignores them, so
// an out-of-range enum value never reaches the shift.
bool Bit(std::int32_t mask, int n) { return n >= 0 && n < 32 && (mask & (std::int32_t{1} << n)) != 0; }
void SetBit(std::int32_t& mask, int n, bool on) {
    if (n < 0 || n >= 32) return;
    if (on)
        mask |= (std::int32_t{1} << n);
    else
        mask &= ~(std::int32_t{1} << n);
}

}  // namespace

bool FollowerFilterSettings::IsFilterEnable() const {
    // One choice in any of the three groups is enough to count as filtering.
    return enabledRarities != 0 || enabledTargetTypes != 0 || !enabledAbilities.empty();
}

std::vector<Rarity> FollowerFilterSettings::GetEnabledRarities() const {
    std::vector<Rarity> out;
    // The result follows this list's order, and a rarity missing from the list is not reported
    // even if its bit is set.
    for (Rarity r : {Rarity::N, Rarity::R, Rarity::SR, Rarity::UR, Rarity::EX})
        if (IsRarityEnabled(r)) out.push_back(r);
    return out;
}

std::vector<FollowerFilterSettings::NormalAddAbilityTargetType> FollowerFilterSettings::GetEnabledFilterTargetTypes() const {
    std::vector<NormalAddAbilityTargetType> out;
    // Covers the values 0 to 5; a new type numbered 6 would need a higher limit here.
    for (int n = 0; n <= 5; ++n)
        if (Bit(enabledTargetTypes, n)) out.push_back(static_cast<NormalAddAbilityTargetType>(n));
    return out;
}

std::vector<AbilityType> FollowerFilterSettings::GetEnabledAbilities() const {
    std::vector<AbilityType> out;
    for (int value : enabledAbilities) out.push_back(static_cast<AbilityType>(value));
    return out;
}

void FollowerFilterSettings::SetRarityEnabled(Rarity rarity, bool enabled) {
    SetBit(enabledRarities, static_cast<int>(rarity), enabled);
}
bool FollowerFilterSettings::IsRarityEnabled(Rarity rarity) const { return Bit(enabledRarities, static_cast<int>(rarity)); }
void FollowerFilterSettings::SetTargetTypeEnabled(NormalAddAbilityTargetType type, bool enabled) {
    SetBit(enabledTargetTypes, static_cast<int>(type), enabled);
}
bool FollowerFilterSettings::IsTargetTypeEnabled(NormalAddAbilityTargetType type) const {
    return Bit(enabledTargetTypes, static_cast<int>(type));
}
void FollowerFilterSettings::SetAbilityEnabled(AbilityType type, bool enabled) {
    if (enabled)
        enabledAbilities.insert(static_cast<int>(type));
    else
        enabledAbilities.erase(static_cast<int>(type));
}
bool FollowerFilterSettings::IsAbilityEnabled(AbilityType type) const {
    return enabledAbilities.count(static_cast<int>(type)) != 0;
}

bool FollowerFilterSettings::IsAbilityTargetSelectCheck(std::span<const FollowerTargetAttribute> targetAttributes) const {
    std::set<AbilityTargetType> types;
    for (const FollowerTargetAttribute& row : targetAttributes) types.insert(row.ability_target_type);
    static const AbilityTargetType order[] = {AbilityTargetType::GorgeousOnly, AbilityTargetType::HeraklesOnly,
                                              AbilityTargetType::HeavenOnly,   AbilityTargetType::AbyssOnly,
                                              AbilityTargetType::MetalsOnly,   AbilityTargetType::UnattributedOnly};
    // Apart from UnattributedOnly, the value is cast by number, so the other five types in the
    // list must have equal numbers in both enums.
    auto filterType = [](AbilityTargetType t) {
        return t == AbilityTargetType::UnattributedOnly ? NormalAddAbilityTargetType::NormalOnly
                                                        : static_cast<NormalAddAbilityTargetType>(static_cast<int>(t));
    };
    // This case comes first and decides alone: it needs all six filter types switched on, whatever
    // other rows the follower has.
    if (types.count(AbilityTargetType::AttributedOnly))
        return std::all_of(std::begin(order), std::end(order),
                           [&](AbilityTargetType t) { return IsTargetTypeEnabled(filterType(t)); });
    // Otherwise one shared type is enough. A follower with no rows, or with none of the listed
    // types, falls through to false.
    for (AbilityTargetType t : order)
        if (types.count(t) && IsTargetTypeEnabled(filterType(t))) return true;
    return false;
}

std::vector<EnemyFilterSettings::NormalAddEnemyAttributeType> EnemyFilterSettings::GetEnabledAttributeTypes() const {
    std::vector<NormalAddEnemyAttributeType> out;
    for (int n = 0; n <= 5; ++n)
        if (Bit(enabledAttributeTypes, n)) out.push_back(static_cast<NormalAddEnemyAttributeType>(n));
    return out;
}

void EnemyFilterSettings::SetAttributeTypeEnabled(NormalAddEnemyAttributeType type, bool enabled) {
    SetBit(enabledAttributeTypes, static_cast<int>(type), enabled);
}

bool EnemyFilterSettings::IsAttributeTypeEnabled(NormalAddEnemyAttributeType type) const {
    return Bit(enabledAttributeTypes, static_cast<int>(type));
}

EnemyFilterSettings::NormalAddEnemyAttributeType EnemyFilterSettings::GetNormalAddEnemyAttributeType(EnemyAttributeType type) {
    const int value = static_cast<int>(type);
    // Values 1 to 5 keep their number; anything else, such as 0 or 6, becomes Normal.
    return value >= 1 && value <= 5 ? static_cast<NormalAddEnemyAttributeType>(value) : NormalAddEnemyAttributeType::Normal;
}

bool EnemyFilterSettings::IsEnemyAttributeSelectCheck(std::span<const EnemyAttribute> attributes) const {
    // An enemy without attribute rows counts as Normal, so it passes just when that choice is on.
    if (attributes.empty()) return IsAttributeTypeEnabled(NormalAddEnemyAttributeType::Normal);
    // With rows 2 and 4 and only 4 enabled, value 2 is found but switched off, and value 4 then
    // returns true. Rows with numbers outside 1 to 5 cannot match.
    for (int value = 1; value <= 5; ++value) {
        const bool has = std::any_of(attributes.begin(), attributes.end(), [value](const EnemyAttribute& row) {
            return static_cast<int>(row.enemy_attribute_type) == value;
        });
        if (has && IsAttributeTypeEnabled(static_cast<NormalAddEnemyAttributeType>(value))) return true;
    }
    return false;
}

}  // namespace game
