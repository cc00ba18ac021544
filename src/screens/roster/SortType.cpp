/*
 * Turns sort keys and orders into names. The key names are also part of localisation keys: the
 * sort button and the box's tabs prepend "SortType", so changing a string here changes which text
 * they look up.
 */
#include "screens/roster/SortType.h"

namespace game {

std::string SortTypeExtention::Name(SortType sortType) {
    switch (sortType) {
        case SortType::Rarity: return "Rarity";
        case SortType::DispatchCost: return "DispatchCost";
        case SortType::Level: return "Level";
        case SortType::Hp: return "Hp";
        case SortType::Attack: return "Attack";
        case SortType::MoveDistancePerSecond: return "MoveDistancePerSecond";
        case SortType::DispatchCooldownSeconds: return "DispatchCooldownSeconds";
        case SortType::MaxAttackRange: return "MaxAttackRange";
        case SortType::AttackCoolDownSecond: return "AttackCoolDownSecond";
        case SortType::KnockbackCount: return "KnockbackCount";
    }
    // Reached just for a value cast from outside the enumeration, such as 12, which gives "12".
    return std::to_string(static_cast<int>(sortType));
}

std::string SortTypeExtention::Name(OrderType orderType) {
    switch (orderType) {
        case OrderType::Ascending: return "Ascending";
        case OrderType::Descending: return "Descending";
    }
    return std::to_string(static_cast<int>(orderType));
}

}  // namespace game
