#pragma once
#include <nlohmann/json.hpp>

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
};

// JSON: "power", "cooldownSeconds"; a missing key leaves the field at its default.
void to_json(nlohmann::ordered_json& j, const BattleCannonSettings& s);
void from_json(const nlohmann::ordered_json& j, BattleCannonSettings& s);

}  // namespace game
