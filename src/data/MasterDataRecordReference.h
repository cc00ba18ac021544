#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "data/Record.h"

namespace game {

// A master table of named pointers into other master tables: a symbolic key and the id of the row
// it names.
struct MasterDataRecordReference {
    int id = 0;
    std::string key;
    int master_data_id = 0;

    DB_TABLE(MasterDataRecordReference,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(key).NotNull(),
             DB_COLUMN(master_data_id).NotNull())

    // The master_data_id of the first row, in table order, whose key equals the given one exactly;
    // none when no row has it.
    static std::optional<int> Find(std::string_view key);
};

}  // namespace game
