/*
 * Decides from the player-status row and one stored preference whether the refill can be offered,
 * and keeps that preference up to date. IsAdvertisementRecover combines the separate tests, while
 * SetAdvertisementRecoverData does the upkeep that the pause test relies on. The functions hold no
 * state of their own: the row and the preference are read afresh on each call, and a missing row
 * counts as no refill so far.
 */
#include "screens/header/AdvertisementStaminaRecoverController.h"

#include <cmath>
#include <memory>

#include "data/DatabaseDate.h"
#include "data/Prefs.h"
#include "data/UserTables.h"
#include "framework/RealTime.h"
#include "screens/home/OfferWallConnector.h"

namespace game {

using engine::DateTime;

namespace {

// The zero date stays as it is; every other date is read on the reference zone's clock.
DateTime InZone(const DateTime& date) {
    // Zero ticks stand for "no date", which ResettingAdvertisementRecoverNextTime tests for.
    if (date.Ticks() == 0) return date;
    return date.ToOffset(DatabaseDate::Offset());
}

DateTime Now() { return InZone(RealTime::Now()); }

// Rounds to the nearest integer, halves to the even neighbour (the default rounding mode).
int RoundHalfToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

bool AdvertisementStaminaRecoverController::IsSameDay(const DateTime& a, const DateTime& b) {
    // Both dates are converted before their parts are compared. At UTC+9, 14:59 and 15:00 UTC on
    // one date fall on different days, since the second is already midnight there.
    const DateTime x = InZone(a);
    const DateTime y = InZone(b);
    return x.Year() == y.Year() && x.Month() == y.Month() && x.Day() == y.Day();
}

bool AdvertisementStaminaRecoverController::IsAdvertisementRecover(int currentStamina, int maxStamina) {
    // The tests stop at the first failure, so the placement is asked only when the player's own
    // conditions hold.
    return IsStaminaTargetRatio(currentStamina, maxStamina) && IsNotLimitRecoverDayCount() &&
           IsOverNextRecoverTime() && OfferWallConnector::CanPlacementShow(PlacementName);
}

bool AdvertisementStaminaRecoverController::IsStaminaTargetRatio(int currentStamina, int maxStamina) {
    // Without a maximum there is no ratio, and no refill.
    if (maxStamina <= 0) return false;
    const float ratio = static_cast<float>(currentStamina) / static_cast<float>(maxStamina);
    const float percent = ratio * 100.0f;
    // Rounding comes before the comparison: 41 of 200 is 20.5, which rounds to the even 20 and
    // passes, while 21 of 100 fails.
    return RoundHalfToEven(percent) <= TARGET_RECOVER_PERCENT;
}

bool AdvertisementStaminaRecoverController::IsNotLimitRecoverDayCount() {
    // The count is the day's: refills of an earlier day do not hold back today's, even before the
    // stamina box has reset the stored count.
    if (!IsSameDay(GetStaminaRecoverLastTime(), Now())) return true;
    return GetStaminaRecoverDayCount() < MAX_ADVERTISEMENT_RECOVER_DAY_COUNT;
}

bool AdvertisementStaminaRecoverController::IsOverNextRecoverTime() {
    // A time equal to now already counts as over, so a next time set to the present lifts the
    // pause at once.
    return GetStaminaRecoverNextTime() <= RealTime::Now();
}

int AdvertisementStaminaRecoverController::GetAdvertisementStaminaRecoverValue(int maxStamina) {
    // The single-precision value just below 0.2.
    const float factor = 0.19999999f;
    const float value = static_cast<float>(maxStamina) * factor;
    // A maximum of 102 gives about 20.4 and so 20; 103 gives about 20.6 and so 21.
    return RoundHalfToEven(value);
}

int AdvertisementStaminaRecoverController::GetStaminaRecoverDayCount() {
    std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
    return status ? status->ad_stamina_charged_count : 0;
}

DateTime AdvertisementStaminaRecoverController::GetStaminaRecoverLastTime() {
    std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
    return status ? status->ad_stamina_charged_at : DateTime();
}

DateTime AdvertisementStaminaRecoverController::GetStaminaRecoverNextTime() {
    return Prefs::GetDateTime(PrefsKeys::AdvertisementRecoverNextTime.Name, DatabaseDate::Offset())
        .value_or(DateTime::MinValue());
}

void AdvertisementStaminaRecoverController::SetAdvertisementRecoverData() {
    // On a later day the second step overwrites whatever the first one stored, so a rebuilt time
    // only matters on the day of the refill itself.
    ResettingAdvertisementRecoverNextTime();
    AdvertisementStaminaDataReset();
}

void AdvertisementStaminaRecoverController::ResettingAdvertisementRecoverNextTime() {
    // Only a missing key is rebuilt, and only from a real refill; a stored time is left alone.
    if (GetStaminaRecoverLastTime().Ticks() != 0 && !Prefs::HasKey(PrefsKeys::AdvertisementRecoverNextTime.Name))
        SetAdvertisementRecoverNextTime();
}

void AdvertisementStaminaRecoverController::AdvertisementStaminaDataReset() {
    if (IsSameDay(GetStaminaRecoverLastTime(), Now())) return;
    UserPlayingStatus::ResetAdvertisementRecoverCount();
    ResetAdvertisementRecoverNextTime();
}

void AdvertisementStaminaRecoverController::ResetAdvertisementRecoverNextTime() {
    Prefs::SetDateTime(PrefsKeys::AdvertisementRecoverNextTime.Name, Now());
}

void AdvertisementStaminaRecoverController::SetAdvertisementRecoverNextTime() {
    const DateTime last = InZone(GetStaminaRecoverLastTime());
    const DateTime next = last + NEXT_ADVERTISEMENT_RECOVER_TIME;
    // A refill at 10:00 gives 14:00 the same day. One at 22:00 would give 02:00, which is another
    // day, so it is cut back to 00:00 of that day.
    Prefs::SetDateTime(PrefsKeys::AdvertisementRecoverNextTime.Name, IsSameDay(next, last) ? next : next.Date());
}

}  // namespace game
