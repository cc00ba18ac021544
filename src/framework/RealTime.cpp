#include "framework/RealTime.h"

#include "engine/Engine.h"
#include "framework/ReferenceTimeZone.h"

namespace game {

using engine::DateTime;
using engine::TimeSpan;

struct RealTime::State {
    DateTime referenceDate;
    double referenceSeconds = 0;
    bool isSetReferenceDate = false;
};

namespace {
// The engine reports real time since start-up in single precision.
double RealtimeSinceStartup() { return static_cast<double>(engine::Engine::Current().realtimeSinceStartup()); }
}  // namespace

RealTime::State& RealTime::Get() {
    // Until start-up anchors it: the device's local time, anchored at real time 0.
    static State state{TimeZoneInfo::Local().ConvertTime(engine::Engine::Current().Now()), 0, false};
    return state;
}

void RealTime::SetReferenceDate(const DateTime& date) {
    State& s = Get();
    s.referenceDate = date;
    s.referenceSeconds = RealtimeSinceStartup();
    s.isSetReferenceDate = true;
}

DateTime RealTime::Now() {
    const State& s = Get();
    // Added as seconds taken to the nearest millisecond.
    return s.referenceDate.AddSeconds(RealtimeSinceStartup() - s.referenceSeconds);
}

TimeSpan RealTime::GetRemainingTimeUntil(const DateTime& date) { return date - Now(); }

bool RealTime::Contains(const DateTime& startDate, const DateTime& endDate) {
    DateTime now = Now();
    return startDate <= now && now < endDate;
}

bool RealTime::IsSetReferenceDate() { return Get().isSetReferenceDate; }

}  // namespace game
