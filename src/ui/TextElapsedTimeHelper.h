#pragma once
#include <string>

#include "engine/DateTime.h"

namespace game {

// "2日前", "3時間4分前", "5分前": the time passed, in whole days, else hours and minutes, else
// minutes (seconds are dropped), without spaces.
struct TextElapsedTimeHelper {
    static std::string GetElapsedTime(engine::TimeSpan time);
};

}  // namespace game
