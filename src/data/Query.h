#pragma once
#include <cstddef>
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

    // Enumeration: begin() reads the table, and the loop walks the rows read.
    //     for (const Follower& follower : database.SelectFrom<Follower>()) ...
    struct Sentinel {};
    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(std::shared_ptr<std::vector<T>> rows) : rows(std::move(rows)) {}
        T& operator*() const { return (*rows)[index]; }
        T* operator->() const { return &(*rows)[index]; }
        Iterator& operator++() {
            ++index;
            return *this;
        }
        void operator++(int) { ++index; }
        bool operator==(Sentinel) const { return !rows || index >= rows->size(); }

    private:
        std::shared_ptr<std::vector<T>> rows;
        std::size_t index = 0;
    };
    Iterator begin() const { return Iterator(std::make_shared<std::vector<T>>(ToList())); }
    Sentinel end() const { return {}; }

    static Statement MakeStatement(const std::string& selection) {
        return {"SELECT " + selection + " FROM \"" + std::string(T::DbTableName()) + "\" ", {}};
    }

private:
    std::shared_ptr<SQLite3Connection> connection;
};

}  // namespace game
