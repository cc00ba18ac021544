#pragma once
#include <string>

#include "data/Record.h"
#include "engine/DateTime.h"

namespace game {

// One row of the change journal: the user records of one delivered batch of database events,
// waiting for upload. Created first of all tables when the database opens.
struct Change {
    int record_id = 0;
    // One line per journaled record, lines joined by a line feed.
    std::string content;
    // When the batch was journaled.
    engine::DateTime change_at;

    DB_TABLE(Change,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(content),
             DB_COLUMN(change_at))
};

}  // namespace game
