#pragma once
#include <initializer_list>
#include <string>

namespace game {

// The keys the follower grid can be ordered by, and the two orders.
enum class SortType : int {
    Rarity = 0,
    DispatchCost = 1,
    Level = 2,
    Hp = 3,
    Attack = 4,
    MoveDistancePerSecond = 5,
    DispatchCooldownSeconds = 6,
    MaxAttackRange = 7,
    AttackCoolDownSecond = 8,
    KnockbackCount = 9,
};

enum class OrderType : int { Ascending = 0, Descending = 1 };

struct SortTypeExtention {
    static bool Is(SortType sortType, SortType other) { return sortType == other; }
    static bool Or(SortType sortType, std::initializer_list<SortType> args) {
        for (SortType a : args)
            if (a == sortType) return true;
        return false;
    }
    // The member name of the key ("Hp"); a value outside the enumeration as its number.
    static std::string Name(SortType sortType);
    static std::string Name(OrderType orderType);
};

}  // namespace game
