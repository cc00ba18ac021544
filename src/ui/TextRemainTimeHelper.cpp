/*
 * Words the time left by its largest unit, led by a localised label, with an optional colour tag
 * around the whole text.
 */
#include "ui/TextRemainTimeHelper.h"

#include "engine/TextFormat.h"
#include "ui/LocalizedText.h"

namespace game {

std::string TextRemainTimeHelper::GetRemainTime(engine::TimeSpan time, bool canUseColorTag) {
    const std::string last = LocalizedText::GetText("DisplayTimeLast");
    const std::string days = LocalizedText::GetText("DisplayTimeDays");
    const std::string hours = LocalizedText::GetText("DisplayTimeHours");
    const std::string minutes = LocalizedText::GetText("DisplayTimeMinutes");
    // Both formats take the same arguments, so a change to the placeholders must be made in each.
    // 1 day 5 h shows the day only.
    if (time.Days() > 0)
        return engine::Format(canUseColorTag ? "<color=#000000>{0} {1}{2}</color>" : "{0} {1}{2}", last, time.Days(),
                              days);
    if (time.Hours() > 0)
        return engine::Format(canUseColorTag ? "<color=#000000>{0} {1}{2} {3}{4}</color>" : "{0} {1}{2} {3}{4}", last,
                              time.Hours(), hours, time.Minutes(), minutes);
    // Reached with no whole day or hour left: 59 min 30 s shows 59, and 30 s shows 0.
    return engine::Format(canUseColorTag ? "<color=#ff0000>{0} {1}{2}</color>" : "{0} {1}{2}", last, time.Minutes(),
                          minutes);
}

}  // namespace game
