/*
 * Formats a hit as text from its x range and power alone.
 */
#include "battle/engine/AttackData.h"

#include "battle/engine/Soldier.h"
#include "engine/TextFormat.h"

namespace game {

std::string AttackData::ToString() const {
    return engine::Format("[AttackData] rangePositionX={0}, power={1}", rangePositionX.ToString(), power);
}

}  // namespace game
