#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/DatabaseException.h"
#include "data/SQLite3Connection.h"
#include "data/Table.h"
#include "data/Value.h"

namespace game {

// All rows of the table of T, read afresh each time: the rows come as new records in row-id
// order. Filtering, ordering and picking happen on the returned list.
template <Record T>
class Query {
public:
    // The generated statement: its text and the values to bind (none).
    struct Statement {
        std::string Text;
        std::vector<Value> Values;
    };

    explicit Query(std::shared_ptr<SQLite3Connection> connection) : connection(std::move(connection)) {}

    // Every row of the table, as new records.
    std::vector<T> ToList() const {
        Statement statement = MakeStatement("*");
        return connection->ExecuteQuery<T>(statement.Text, statement.Values);
    }
    // The number of rows of the table.
    int Count() const {
        Statement statement = MakeStatement("COUNT ( * )");
        std::vector<Simple> rows = connection->ExecuteQuerySimpleChecked(statement.Text, statement.Values);
        if (rows.empty() || rows.front().ValueCount() == 0) return 0;
        const std::int32_t* count = rows.front().GetValueAtIndex(0).Value.template TryGet<std::int32_t>();
        return count ? *count : 0;
    }
    Query Clone() const { return Query(connection); }

    static Statement MakeStatement(const std::string& selection) {
        return {"SELECT " + selection + " FROM \"" + std::string(T::DbTableName()) + "\" ", {}};
    }

private:
    std::shared_ptr<SQLite3Connection> connection;
};

}  // namespace game
