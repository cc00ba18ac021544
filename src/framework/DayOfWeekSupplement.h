#pragma once
#include "engine/DateTime.h"

namespace game {

// The weekdays of master-data schedules.
enum class DayOfWeek : int { Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6, Sunday = 7 };

struct DayOfWeekSupplement {
    // The system's weekday (Sunday 0 ... Saturday 6): the value modulo 7.
    static engine::DayOfWeek ToSystemDayOfWeek(DayOfWeek dayOfWeek) {
        return static_cast<engine::DayOfWeek>(static_cast<int>(dayOfWeek) % 7);
    }
};

}  // namespace game
