#pragma once
#include "battle/engine/Soldier.h"

namespace game {

// The sniper's bullet: a plain unit whose type alone tells the units it strikes to play their
// sniper knockback.
class SniperBulletSoldier : public Soldier {
    ENGINE_COMPONENT(SniperBulletSoldier)
};

}  // namespace game
