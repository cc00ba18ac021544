/*
 * Turns a treasure grade into its Japanese prefix with one switch; Not falls to the default's
 * empty text.
 */
#include "data/TreasureStatusSupplement.h"

namespace game {

std::string TreasureStatusSupplement::ToPrefixString(TreasureStatus status) {
    switch (status) {
        case TreasureStatus::Bad: return "粗悪な";
        case TreasureStatus::Normal: return "普通の";
        case TreasureStatus::Great: return "最高の";
        default: return "";
    }
}

}  // namespace game
