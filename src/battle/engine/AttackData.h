#pragma once
#include <string>

#include "battle/engine/Range.h"
#include "engine/Object.h"

namespace game {

class Soldier;

// One hit in flight: the world x interval it strikes, its power and how many rivals it may strike.
struct AttackData {
    Range rangePositionX;       // min <= max
    int power = 0;
    int maxHitCount = 0;        // 0 strikes nobody, a negative value every rival in range, n the n front-most
    int targetAttributeFlags = 0;
    int flags = 0;
    int attackIndex = 0;        // the attacker's schedule index when the hit was made
    engine::Ref<Soldier> owner; // null for hits that no unit made

    AttackData Clone() const { return *this; }
    // True when every bit of flag is set.
    bool HasFlag(int flag) const { return (flags & flag) == flag; }
    void AddFlag(int flag) { flags |= flag; }
    void DeleteFlag(int flag) { flags &= ~flag; }
    // "[AttackData] rangePositionX={0}, power={1}".
    std::string ToString() const;
};

}  // namespace game
