#pragma once
#include "engine/DateTime.h"

namespace game {

// The rules of the stamina refill paid by watching a video advertisement: whether it is offered now,
// how much it gives and when it may be offered next. The next time is kept in the setting
// "AdvertisementRecoverNextTime" (invariant ISO-8601 text); the day's count and the last refill are in
// the player-status row. Every date is read on the game clock in the UTC+9 reference zone.
class AdvertisementStaminaRecoverController {
public:
    // Offered only while stamina is at most this percentage of the maximum (rounded).
    static constexpr int TARGET_RECOVER_PERCENT = 20;
    // The refill is a fifth of the maximum.
    static constexpr int ADVERTISEMENT_REWARD_RECOVER_PERCENT = 20;
    // Refills a day.
    static constexpr int MAX_ADVERTISEMENT_RECOVER_DAY_COUNT = 3;
    // The pause after a refill: four hours.
    static constexpr engine::TimeSpan NEXT_ADVERTISEMENT_RECOVER_TIME{4 * engine::TimeSpan::TicksPerHour};
    // The advertisement placement of the refill.
    static constexpr const char* PlacementName = "RecoverStamina";

    // The stamina ratio, the day's count, the pause and the placement's readiness, tested in that
    // order.
    static bool IsAdvertisementRecover(int currentStamina, int maxStamina);
    // currentStamina / maxStamina * 100 in single precision, rounded half to even, is at most 20. A
    // maximum of 0 or less offers nothing.
    static bool IsStaminaTargetRatio(int currentStamina, int maxStamina);
    // Fewer than 3 refills counted today (a count left from an earlier day counts as none).
    static bool IsNotLimitRecoverDayCount();
    static bool IsOverNextRecoverTime();
    // maxStamina * 0.19999999 in single precision, rounded half to even.
    static int GetAdvertisementStaminaRecoverValue(int maxStamina);

    static int GetStaminaRecoverDayCount();
    static engine::DateTime GetStaminaRecoverLastTime();
    // The stored next time; the earliest date when it is missing or unreadable.
    static engine::DateTime GetStaminaRecoverNextTime();

    // Rebuilds a lost next time, then starts a new day's count when the last refill was on another
    // day. The stamina box runs it as it opens while the server time is known.
    static void SetAdvertisementRecoverData();
    static void ResettingAdvertisementRecoverNextTime();
    static void AdvertisementStaminaDataReset();
    // Offered again at once.
    static void ResetAdvertisementRecoverNextTime();
    // Four hours after the last refill, but never past the midnight that ends the refill's day.
    static void SetAdvertisementRecoverNextTime();

    // Whether two dates fall on the same calendar day of the reference zone.
    static bool IsSameDay(const engine::DateTime& a, const engine::DateTime& b);
};

}  // namespace game
