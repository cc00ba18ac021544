#include "battle/engine/AttackData.h"

#include "battle/engine/Soldier.h"

namespace game {

std::string AttackData::ToString() const {
    return "[AttackData] rangePositionX=" + rangePositionX.ToString() + ", power=" + std::to_string(power);
}

}  // namespace game
