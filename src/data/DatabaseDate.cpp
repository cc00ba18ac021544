#include "data/DatabaseDate.h"

#include <optional>
#include <stdexcept>

namespace game {

namespace {
std::string ClockText(const engine::DateTime& value) { return value.ToString("yyyy-MM-ddTHH:mm:ss.fff") + "+09:00"; }

// The clock reading of a text in ticks, ignoring its offset.
std::optional<std::int64_t> ClockTicks(std::string_view text) {
    if (auto parsed = engine::DateTime::ParseIso(text)) return parsed->Ticks();
    // An offset can put the instant before the calendar's start (the zero date at +09:00): read
    // the text without it.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n')) text.remove_suffix(1);
    if (text.size() > 6 && (text[text.size() - 6] == '+' || text[text.size() - 6] == '-') &&
        text[text.size() - 3] == ':')
        if (auto parsed = engine::DateTime::ParseIso(text.substr(0, text.size() - 6))) return parsed->Ticks();
    return std::nullopt;
}
}  // namespace

engine::TimeSpan DatabaseDate::Offset() { return engine::TimeSpan(9, 0, 0); }

std::string DatabaseDate::ToText(const engine::DateTime& value) {
    if (value.Offset() == Offset() || value.EqualsExact(engine::DateTime())) return ClockText(value);
    try {
        return ClockText(value.ToOffset(Offset()));
    } catch (const std::out_of_range&) {
        // At the calendar's end the zone's reading does not exist; keep the value's own reading.
        return ClockText(value);
    }
}

engine::DateTime DatabaseDate::FromText(std::string_view text) {
    std::optional<std::int64_t> ticks = ClockTicks(text);
    if (!ticks) return engine::DateTime();
    if (*ticks < Offset().Ticks()) return engine::DateTime::FromTicks(*ticks);
    return engine::DateTime::FromTicks(*ticks, Offset());
}

}  // namespace game
