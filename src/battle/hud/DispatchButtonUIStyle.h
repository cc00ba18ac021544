#pragma once

namespace game {

// How the dispatch buttons are laid out; stored as this number in the setting "DispatchButtonUIStyle".
enum class DispatchButtonUIStyle : int {
    SingleRow = 0,  // one group of five in front, the other behind it, swapped by a vertical drag
    TwoRows = 1,    // both groups shown and usable, one above the other
};

}  // namespace game
