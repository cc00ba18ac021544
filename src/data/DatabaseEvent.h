#pragma once
#include <memory>
#include <string>
#include <typeindex>

#include "data/Table.h"
#include "data/Value.h"

namespace game {

enum class DatabaseEventType {
    None = 0,
    InsertRecord = 1,
    UpdateRecord = 2,
    DeleteRecord = 3,
    BeginTransaction = 4,
    Commit = 5,
    Rollback = 6,
};

// The record an event announces: a copy of it as it was written, with its table description.
// Empty for events without a record.
class RecordRef {
public:
    RecordRef() = default;
    template <Record T>
    static RecordRef Copy(std::shared_ptr<const Table> table, const T& record) {
        RecordRef ref;
        ref.table = std::move(table);
        ref.object = std::make_shared<const T>(record);
        return ref;
    }

    explicit operator bool() const { return object != nullptr; }
    const Table* GetTable() const { return table.get(); }
    // The table name of the record's class; empty without a record.
    const std::string& ClassName() const;
    // The record when it is a T, else null.
    template <Record T>
    const T* As() const {
        if (!object || table->TableType() != std::type_index(typeid(T))) return nullptr;
        return static_cast<const T*>(object.get());
    }
    const void* Get() const { return object.get(); }
    Value GetValue(const Column& column) const { return column.GetValue(object.get()); }

private:
    std::shared_ptr<const Table> table;
    std::shared_ptr<const void> object;
};

struct DatabaseEvent {
    DatabaseEventType EventType = DatabaseEventType::None;
    RecordRef Record;
    // The record's class name; for a raw statement the table named in it; else empty.
    std::string TableName;
};

}  // namespace game
