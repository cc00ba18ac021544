#pragma once
#include <cstdint>
#include <vector>

#include "data/Enumerations.h"

namespace game {

// Bits of a unit's attribute flags, of an attack's target flags and of a unit's target masks.
enum class BattleSoldierAttribute : int32_t {
    IsBase = 1,
    IsFollower = 2,
    IsUnattributed = 2,  // enemies without attribute share the followers' bit
    IsGorgeous = 4,
    IsHerakles = 8,
    IsHeaven = 16,
    IsAbyss = 32,
    IsMetals = 64,
    All = -1,
};

// Every unit but the bases, and the enemies' attack target mask (bases and followers).
inline constexpr int kAllButBases = -2;
inline constexpr int kEnemyAttackTargets = 3;

// Bits of AttackData::flags.
enum class AttackDataFlags : int32_t {
    DispatchBlown = 1,  // the blow of an enemy's arrival
    Cannon = 2,
    Sniper = 4,
};

constexpr int ToInt(BattleSoldierAttribute a) { return static_cast<int>(a); }
constexpr int ToInt(AttackDataFlags f) { return static_cast<int>(f); }

// A BattleSoldierAttribute bit set, made from the master data's attribute and target-type lists.
class AttributeData {
public:
    AttributeData() = default;
    explicit AttributeData(int attributes_) : attributes(attributes_) {}
    AttributeData(const AttributeData&) = default;
    AttributeData& operator=(const AttributeData&) = default;
    // Gorgeous .. Metals to their bits; other values add nothing.
    explicit AttributeData(const std::vector<EnemyAttributeType>& types);
    // An empty list means every unit but the bases; otherwise the listed targets' bits
    // (AttributedOnly: all five attributes, UnattributedOnly: the unattributed bit).
    explicit AttributeData(const std::vector<AbilityTargetType>& types);

    // ORs the bits in, or clears them.
    void Set(int attribute, bool value);
    // Any of the bits is set.
    bool Get(int attribute) const { return (attributes & attribute) != 0; }
    int ToFlags() const { return attributes; }

private:
    int attributes = 0;
};

}  // namespace game
