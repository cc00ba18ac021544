#pragma once
#include <string>
#include <string_view>

#include "engine/DateTime.h"

namespace game {

// How date-times are stored: as ISO-8601 text of their wall-clock reading in the game's fixed
// UTC+9 zone, "2018-04-01T09:30:15.250+09:00".
class DatabaseDate {
public:
    // The zone's offset, +09:00.
    static engine::TimeSpan Offset();

    // The stored text. A value given at another offset is taken to the zone first (the instant is
    // kept); the zero date stays the zero date, "0001-01-01T00:00:00.000+09:00".
    static std::string ToText(const engine::DateTime& value);
    // A stored text read back: its clock reading, in the zone, whatever offset the text names
    // (texts without one are zone time). Text that is no date reads as the zero date, as NULL does.
    static engine::DateTime FromText(std::string_view text);
};

}  // namespace game
