#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/JsonFields.h"

namespace game {

// One row that the server pushes: the table and the row in the values format of the change journal.
struct UpdateRecord {
    std::string class_name;
    std::string values;

    API_FIELDS(UpdateRecord, API_FIELD(class_name), API_FIELD(values))
};

// One user-data change pushed by the server in a response envelope; the client applies it and
// acknowledges its id with "/operation/finish".
struct UserDataUpdateOperation {
    std::vector<UpdateRecord> update_records;
    std::int64_t operation_id = 0;

    API_FIELDS(UserDataUpdateOperation, API_FIELD(update_records), API_FIELD(operation_id))
};

}  // namespace game
