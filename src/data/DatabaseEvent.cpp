/*
 * Names the table of an event's record, with a static empty string standing in when there is none.
 */
#include "data/DatabaseEvent.h"

namespace game {

const std::string& RecordRef::ClassName() const {
    static const std::string none;
    return table ? table->TableName() : none;
}

}  // namespace game
