#pragma once
// The rules of the free daily present: at most 3 receipts a day, a wait of 4 hours after each that
// never runs past the midnight ending that receipt's day, and the advertisement that ends the wait.
// The counters (daily_present_received_count, daily_present_received_at) come from the server's
// operations; the time from which the next present may be received is the setting
// "PresentChanceNextTime", kept as invariant ISO-8601 text. Dates are reckoned in the reference zone
// (UTC+9), "now" being the game clock (RealTime). Main thread only.
#include <string>

#include "engine/DateTime.h"

namespace game {

class PresentChanceController {
public:
    PresentChanceController() = delete;

    static constexpr int PRESENT_CHANCE_LIMIT_DAY_COUNT = 3;
    static const engine::TimeSpan NEXT_PRESENTCHANCE_TIME;
    static constexpr const char* AdvertisementPlacement = "ShortenPresentChanceWaitTime";

    // The value is also the index of the screen's view.
    enum class PresentChanceType : int { PresentChance = 0, Advertisement = 1, AdvertisementWait = 2, PresentChanceEnd = 3 };

    static int GetPresentChanceDayCount();
    static bool IsNotLimitPresentChanceCount();
    // The last receipt lies on another calendar date than now.
    static bool IsNextDayPresentChance();
    // 3 or more receipts, the last one today.
    static bool IsLimitDayCount();
    // The stored next time; the minimum date-time when the setting is missing or unreadable.
    static engine::DateTime GetPresentChanceNextTime();
    static bool IsOverNextPresentChanceTime();
    // Next time - now: negative once passed.
    static engine::TimeSpan GetNextPresentChanceRemainTime();
    // The span's hours (0 to 23) and minutes with the localised words; days and seconds are not shown.
    static std::string ConvertTimeFormat(engine::TimeSpan span);
    // The remaining time in that form, zero once passed.
    static std::string GetNextPresentChanceRemainTimeDisp();
    // The limit, then the passed wait, then whether the advertisement is ready.
    static PresentChanceType GetPresentChanceType();
    // Stores the next time after the last receipt: 4 hours later, or the midnight ending its day
    // when that comes first.
    static void SetPresentChanceNextTime();
    // Stores the minimum date-time: the next present is available at once.
    static void ResetPresentChanceNextTime();
    // With a receipt on record and no stored next time, stores it from the last receipt.
    static void ResettingPresentChanceNextTime();

    // Hands the home screen's television its three questions (HomeServices).
    static void Install();
};

}  // namespace game
