#pragma once
#include <string>

#include "engine/DateTime.h"

namespace game {

// "残り 1日", "残り 5時間 7分", "残り 59分": the time left, in whole days, else hours and minutes,
// else minutes (seconds are dropped). With colour tags the text is black, and red in the last hour.
struct TextRemainTimeHelper {
    static std::string GetRemainTime(engine::TimeSpan time, bool canUseColorTag);
};

}  // namespace game
