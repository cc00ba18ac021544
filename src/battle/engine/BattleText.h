#pragma once
#include <string>

namespace game {

// The default text of a float as the battle's log and debug lines show it: the shortest digits that
// read back as the same value, in plain notation ("0.33333334", "100", "-2.5"), with an exponent
// ("1E+20", "1E-05") outside the range the invariant culture writes plainly.
std::string BattleFloatText(float value);

}  // namespace game
