/*
 * Decides which of the four states the free present is in, from two stored facts: the player's
 * shared status (receipt count and last receipt) and the next time in the preferences. The setters
 * write that time, and the questions are worked out afresh against the game clock on each call, so
 * nothing is cached here. After a receipt, SetPresentChanceNextTime must run once the status
 * carries the new receipt, since it counts from there.
 */
#include "screens/presentchance/PresentChanceController.h"

#include <algorithm>
#include <memory>

#include "data/Prefs.h"
#include "data/UserTables.h"
#include "engine/TextFormat.h"
#include "framework/RealTime.h"
#include "framework/ReferenceTimeZone.h"
#include "screens/home/HomeServices.h"
#include "screens/home/OfferWallConnector.h"
#include "ui/LocalizedText.h"

namespace game {

using engine::DateTime;
using engine::TimeSpan;

const TimeSpan PresentChanceController::NEXT_PRESENTCHANCE_TIME = TimeSpan(0, 4, 0, 0);

namespace {

// A moment read on the reference zone's clock.
DateTime InZone(const DateTime& time) { return ReferenceTimeZone::GetTimeZone().ConvertTime(time); }

DateTime Now() { return RealTime::Now(); }

// Both moments go to the reference zone before their dates are cut out. 14:30 and 15:30 UTC share
// a UTC date, but at UTC+9 they are 23:30 and 00:30 of the next day, so they count as different
// dates.
bool SameDate(const DateTime& a, const DateTime& b) { return InZone(a).Date().Ticks() == InZone(b).Date().Ticks(); }

std::shared_ptr<UserPlayingStatus> Status() { return UserPlayingStatus::Shared(); }

// Without a status the minimum date-time stands for "no receipt yet".
DateTime LastReceipt() {
    std::shared_ptr<UserPlayingStatus> status = Status();
    return status ? status->daily_present_received_at : DateTime::MinValue();
}

}  // namespace

int PresentChanceController::GetPresentChanceDayCount() {
    std::shared_ptr<UserPlayingStatus> status = Status();
    return status ? status->daily_present_received_count : 0;
}

bool PresentChanceController::IsNotLimitPresentChanceCount() {
    return GetPresentChanceDayCount() < PRESENT_CHANCE_LIMIT_DAY_COUNT;
}

bool PresentChanceController::IsNextDayPresentChance() { return !SameDate(LastReceipt(), Now()); }

// The count alone is not enough, as it may still be that of an earlier day: 3 receipts with the
// last one yesterday is no limit.
bool PresentChanceController::IsLimitDayCount() { return !IsNotLimitPresentChanceCount() && !IsNextDayPresentChance(); }

DateTime PresentChanceController::GetPresentChanceNextTime() {
    return Prefs::GetDateTime(PrefsKeys::PresentChanceNextTime.Name).value_or(DateTime::MinValue());
}

// A missing setting reads as the minimum date-time and so counts as passed.
bool PresentChanceController::IsOverNextPresentChanceTime() { return GetPresentChanceNextTime() <= Now(); }

TimeSpan PresentChanceController::GetNextPresentChanceRemainTime() { return GetPresentChanceNextTime() - Now(); }

std::string PresentChanceController::ConvertTimeFormat(TimeSpan span) {
    return engine::Format("{0}{1}{2}{3}", span.Hours(), LocalizedText::GetText("DisplayTimeHours"), span.Minutes(),
                          LocalizedText::GetText("DisplayTimeMinutes"));
}

std::string PresentChanceController::GetNextPresentChanceRemainTimeDisp() {
    // Clamped because a passed wait gives a negative span. With 59 seconds left the text already
    // shows 0 hours and 0 minutes.
    return ConvertTimeFormat(std::max(GetNextPresentChanceRemainTime(), TimeSpan::Zero()));
}

PresentChanceController::PresentChanceType PresentChanceController::GetPresentChanceType() {
    // The limit comes first: after the third receipt neither a passed wait nor a ready
    // advertisement may offer another present that day.
    if (IsLimitDayCount()) return PresentChanceType::PresentChanceEnd;
    if (IsOverNextPresentChanceTime()) return PresentChanceType::PresentChance;
    if (OfferWallConnector::CanPlacementShow(AdvertisementPlacement)) return PresentChanceType::Advertisement;
    return PresentChanceType::AdvertisementWait;
}

void PresentChanceController::SetPresentChanceNextTime() {
    const DateTime last = InZone(LastReceipt());
    // A receipt at 10:00 gives 14:00. One at 22:30 gives 02:30 on the next date, so 00:00 of that
    // date is stored instead.
    const DateTime next = last + NEXT_PRESENTCHANCE_TIME;
    // A receipt late in the day waits only until the midnight that ends it.
    Prefs::SetDateTime(PrefsKeys::PresentChanceNextTime.Name, next.Date() == last.Date() ? next : next.Date());
}

void PresentChanceController::ResetPresentChanceNextTime() {
    // The key is written, not removed: ResettingPresentChanceNextTime tests for the key, and would
    // bring the wait back if it were gone.
    Prefs::SetDateTime(PrefsKeys::PresentChanceNextTime.Name, DateTime::MinValue());
}

void PresentChanceController::ResettingPresentChanceNextTime() {
    if (LastReceipt() != DateTime::MinValue() && !Prefs::HasKey(PrefsKeys::PresentChanceNextTime.Name))
        SetPresentChanceNextTime();
}

void PresentChanceController::Install() {
    HomeServices& home = HomeServices::Installed();
    home.IsPresentChanceLimitDayCount = &IsLimitDayCount;
    home.IsOverNextPresentChanceTime = &IsOverNextPresentChanceTime;
    home.NextPresentChanceRemainTimeDisp = &GetNextPresentChanceRemainTimeDisp;
}

}  // namespace game
