#pragma once
// Reads of whole tables with the filter in memory, as the rules of the battle settings use them, and
// the writes of the settlement.
#include <optional>
#include <stdexcept>
#include <vector>

#include "data/DatabaseAccess.h"

namespace game::records {

// The first row of the table, in table order, that the predicate accepts.
template <Record T, class Pred>
std::optional<T> First(Pred&& pred) {
    for (T& row : DatabaseAccess::SelectFrom<T>())
        if (pred(row)) return std::move(row);
    return std::nullopt;
}

// Every row the predicate accepts, in table order.
template <Record T, class Pred>
std::vector<T> Where(Pred&& pred) {
    std::vector<T> rows = DatabaseAccess::SelectFrom<T>().ToList();
    std::erase_if(rows, [&](const T& row) { return !pred(row); });
    return rows;
}

template <Record T, class Pred>
bool Any(Pred&& pred) {
    return First<T>(std::forward<Pred>(pred)).has_value();
}

// The row whose id is that id.
template <Record T>
std::optional<T> ById(int id) {
    return First<T>([id](const T& row) { return row.id == id; });
}

// Writes that pass a failure on as DatabaseException instead of dropping it, for a transaction that
// must roll back as a whole. Nothing is written while the database is locked: that throws as well.
template <Record T>
void InsertOrThrow(T& record) {
    Database* database = DatabaseAccess::GetDatabase();
    if (!database) throw std::logic_error("no database is open");
    if (DatabaseAccess::IsLocked()) throw DatabaseException("the database is locked");
    database->Insert(record);
}

template <Record T>
void UpdateOrThrow(const T& record) {
    Database* database = DatabaseAccess::GetDatabase();
    if (!database) throw std::logic_error("no database is open");
    if (DatabaseAccess::IsLocked()) throw DatabaseException("the database is locked");
    database->Update(record);
}

}  // namespace game::records
