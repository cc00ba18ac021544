#pragma once
#include <vector>

#include "data/Table.h"

namespace game {

// The registry of the database's tables.
class DefinitionTypeInfo {
public:
    // Every record class whose table the database holds besides the change journal, in a fixed
    // order: the asset-bundle table, the master tables, then the user tables.
    static const std::vector<RecordType>& AllTableType();
    // The registered class of that table name, or null.
    static const RecordType* Find(std::string_view tableName);
    // The registered master table of that name (neither the asset-bundle table nor a user table), or
    // null: the only tables that master-data files may refill.
    static const RecordType* FindMasterTable(std::string_view tableName);
};

}  // namespace game
