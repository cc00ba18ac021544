#pragma once
#include <string>

#include "data/ContentType.h"
#include "engine/DateTime.h"

namespace game {

// One row of the inbox; a row with code 0 is the notice row at the end of a long list.
struct InboxCellData {
    int PresentCode = 0;
    std::string PresentName;
    std::string PresentDetail;  // the present's message
    engine::DateTime ReceivedTime;  // when the present was given
    int PresentCount = 0;
    std::string PresentCountName;  // the counter word
    ContentType PresentType = ContentType::Item;
    int PresentId = 0;
};

}  // namespace game
