/*
 * Resolves a symbolic key to a row id by scanning the table from its start on each call.
 */
#include "data/MasterDataRecordReference.h"

#include "data/DatabaseAccess.h"

namespace game {

std::optional<int> MasterDataRecordReference::Find(std::string_view key) {
    for (const MasterDataRecordReference& row : DatabaseAccess::SelectFrom<MasterDataRecordReference>())
        if (row.key == key) return row.master_data_id;
    return std::nullopt;
}

}  // namespace game
