#pragma once
#include "framework/JsonFields.h"

namespace game {

// The player's cannon in a battle: the power of its hit and the seconds it needs to charge.
class BattleCannonSettings {
public:
    int power = 0;
    float cooldownSeconds = 0;

    int Power() const { return power; }
    void SetPower(int value) { power = value; }
    float CooldownSeconds() const { return cooldownSeconds; }
    void SetCooldownSeconds(float value) { cooldownSeconds = value; }

    // The player's values after facilities and collected treasures.
    void LoadFromDatabase();

    API_FIELDS(BattleCannonSettings, API_FIELD(power), API_FIELD(cooldownSeconds))
};

}  // namespace game
