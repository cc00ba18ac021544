/*
 * Words a past time span by its largest unit, with the unit names and the closing word taken from
 * the localised texts.
 */
#include "ui/TextElapsedTimeHelper.h"

#include "engine/TextFormat.h"
#include "ui/LocalizedText.h"

namespace game {

std::string TextElapsedTimeHelper::GetElapsedTime(engine::TimeSpan time) {
    const std::string elapsed = LocalizedText::GetText("DisplayTimeElapsed");
    const std::string days = LocalizedText::GetText("DisplayTimeDays");
    const std::string hours = LocalizedText::GetText("DisplayTimeHours");
    const std::string minutes = LocalizedText::GetText("DisplayTimeMinutes");
    if (time.Days() > 0) return engine::Format("{0}{1}{2}", time.Days(), days, elapsed);
    // Minutes stay even at zero: 3 h 0 min shows both numbers, while 1 day 5 h has already
    // returned as days alone.
    if (time.Hours() > 0)
        return engine::Format("{0}{1}{2}{3}{4}", time.Hours(), hours, time.Minutes(), minutes, elapsed);
    return engine::Format("{0}{1}{2}", time.Minutes(), minutes, elapsed);
}

}  // namespace game
