#pragma once
#include "framework/JsonFields.h"

namespace game {

// The special of a battle: whether the player may start it, how long it lasts and its moon-stamina
// price (spent at the end of a cleared or lost battle, not at the start).
class BattleHyakkiSettings {
public:
    static constexpr int kRequiredMoonStamina = 100;

    bool executable = false;
    float duration = 0;
    int requiredMoonStamina = kRequiredMoonStamina;

    bool Executable() const { return executable; }
    void SetExecutable(bool value) { executable = value; }
    float Duration() const { return duration; }
    void SetDuration(float value) { duration = value; }
    int RequiredMoonStamina() const { return requiredMoonStamina; }
    void SetRequiredMoonStamina(int value) { requiredMoonStamina = value; }

    // The price 100; usable when the player's current moon stamina is at least that; the duration
    // after the collected treasures. Read once, when the battle is set up.
    void LoadFromDatabase();

    API_FIELDS(BattleHyakkiSettings, API_FIELD(executable), API_FIELD(duration), API_FIELD(requiredMoonStamina))
};

}  // namespace game
