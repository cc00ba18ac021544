#pragma once
#include <string>

#include "data/Enumerations.h"

namespace game {

// Display texts of the treasure grades.
class TreasureStatusSupplement {
public:
    TreasureStatusSupplement() = delete;
    // The grade's prefix: Bad "粗悪な", Normal "普通の", Great "最高の"; the empty text otherwise.
    static std::string ToPrefixString(TreasureStatus status);
};

}  // namespace game
