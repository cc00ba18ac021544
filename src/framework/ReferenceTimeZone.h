#pragma once
#include <optional>
#include <string>

#include "engine/DateTime.h"

namespace game {

// A time zone as the game's clock needs it: an identifier, a display and a standard name and one
// fixed offset from UTC, without daylight saving.
class TimeZoneInfo {
public:
    static TimeZoneInfo CreateCustomTimeZone(std::string id, engine::TimeSpan baseUtcOffset, std::string displayName,
                                             std::string standardName);
    // The device's own zone, taken with the offset it has now.
    static TimeZoneInfo Local();

    const std::string& Id() const { return id_; }
    const std::string& DisplayName() const { return displayName_; }
    const std::string& StandardName() const { return standardName_; }
    engine::TimeSpan BaseUtcOffset() const { return zone_.BaseUtcOffset(); }
    bool SupportsDaylightSavingTime() const { return false; }

    // The same instant read on this zone's clock.
    engine::DateTime ConvertTime(const engine::DateTime& time) const { return zone_.ConvertTime(time); }

private:
    TimeZoneInfo(std::string id, engine::TimeSpan offset, std::string displayName, std::string standardName);

    std::string id_;
    std::string displayName_;
    std::string standardName_;
    engine::FixedTimeZone zone_;
};

// The one zone in which every game date is reckoned (UTC+9 once start-up has installed it), and the
// ISO-8601 text in which dates are written to the database.
class ReferenceTimeZone {
public:
    static void SetTimeZone(const TimeZoneInfo& zone);
    // The installed zone; when none is installed, the device's local zone, which then stays installed.
    static const TimeZoneInfo& GetTimeZone();
    // The current UTC time (the engine's wall clock) read on the zone's clock.
    static engine::DateTime GetNowTime();
    static engine::DateTime GetTimeFromUtc(const engine::DateTime& utc);
    // "yyyy-MM-ddTHH:mm:ss.fff" of the date's own clock reading, followed by the zone's base offset
    // ("+09:00"). The date is not converted first: callers pass reference-zone clock readings.
    static std::string GetISO8601DateTimeString(const engine::DateTime& date);

private:
    static std::optional<TimeZoneInfo>& Installed();
};

}  // namespace game
