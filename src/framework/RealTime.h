#pragma once
#include "engine/DateTime.h"

namespace game {

// The game's clock. It keeps an anchor date and the engine's real time since start-up at which the
// anchor was true; the game time is the anchor plus the real time elapsed since. Start-up anchors it
// on the device's clock in the reference zone, and every successful API response re-anchors it on the
// server's time, so later changes of the device's clock do not move it. The time scale does not
// affect it.
class RealTime {
public:
    static void SetReferenceDate(const engine::DateTime& date);
    static engine::DateTime Now();
    // date - Now: negative once the date has passed.
    static engine::TimeSpan GetRemainingTimeUntil(const engine::DateTime& date);
    // startDate <= Now < endDate.
    static bool Contains(const engine::DateTime& startDate, const engine::DateTime& endDate);
    static bool IsSetReferenceDate();

private:
    struct State;
    static State& Get();
};

}  // namespace game
