/*
 * Holds the one time zone used for game dates and converts and formats times with it. The zone is
 * either installed by SetTimeZone or taken from the device on first use, and the conversions and
 * the ISO text go through GetTimeZone to reach it.
 */
#include "framework/ReferenceTimeZone.h"

#include <cstdlib>
#include <ctime>

#include "engine/Engine.h"
#include "engine/TextFormat.h"

namespace game {

using engine::DateTime;
using engine::TimeSpan;

// The zone is built from id_, since id has already been moved from; id_ must therefore stay
// declared before zone_.
TimeZoneInfo::TimeZoneInfo(std::string id, TimeSpan offset, std::string displayName, std::string standardName)
    : id_(std::move(id)),
      displayName_(std::move(displayName)),
      standardName_(std::move(standardName)),
      zone_(id_, offset) {}

TimeZoneInfo TimeZoneInfo::CreateCustomTimeZone(std::string id, TimeSpan baseUtcOffset, std::string displayName,
                                                std::string standardName) {
    return TimeZoneInfo(std::move(id), baseUtcOffset, std::move(displayName), std::move(standardName));
}

TimeZoneInfo TimeZoneInfo::Local() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // The offset in tm_gmtoff includes any daylight saving in force now, and it stays frozen in
    // the result. For UTC+9, 32400 seconds give 540 minutes.
    localtime_r(&now, &local);
    // Whole minutes, as zones are given.
    long minutes = local.tm_gmtoff / 60;
    TimeSpan offset(minutes * TimeSpan::TicksPerMinute);
    std::string name = local.tm_zone ? local.tm_zone : "Local";
    return TimeZoneInfo("Local", offset, name, name);
}

std::optional<TimeZoneInfo>& ReferenceTimeZone::Installed() {
    static std::optional<TimeZoneInfo> zone;
    return zone;
}

// Overwrites the installed zone in place, so a reference obtained earlier from GetTimeZone shows
// the new one.
void ReferenceTimeZone::SetTimeZone(const TimeZoneInfo& zone) { Installed() = zone; }

const TimeZoneInfo& ReferenceTimeZone::GetTimeZone() {
    auto& zone = Installed();
    if (!zone) zone = TimeZoneInfo::Local();
    return *zone;
}

DateTime ReferenceTimeZone::GetNowTime() { return GetTimeFromUtc(engine::Engine::Current().Now().ToUniversalTime()); }

DateTime ReferenceTimeZone::GetTimeFromUtc(const DateTime& utc) { return GetTimeZone().ConvertTime(utc); }

std::string ReferenceTimeZone::GetISO8601DateTimeString(const DateTime& date) {
    TimeSpan offset = GetTimeZone().BaseUtcOffset();
    // A zone west of UTC is written with its minus sign once, "-05:30"; UTC itself is "+00:00".
    std::string sign = offset < TimeSpan::Zero() ? "-" : "+";
    // The sign is already written separately; negative hours and minutes would each add another.
    TimeSpan magnitude = offset.Duration();
    std::string offsetText = engine::Format("{0}{1:D2}:{2:D2}", sign, magnitude.Hours(),
                                            magnitude.Minutes());
    return engine::Format("{0}T{1}{2}", date.ToString("yyyy-MM-dd"), date.ToString("HH:mm:ss.fff"), offsetText);
}

}  // namespace game
