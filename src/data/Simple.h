#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/Value.h"

namespace game {

// One row of a free-form query: its columns' names and values in result order.
class Simple {
public:
    struct ValueInfo {
        std::string ColumnName;
        ::game::Value Value;  // null for SQL NULL
    };

    void AddValue(std::string columnName, ::game::Value value) {
        values.push_back({std::move(columnName), std::move(value)});
    }
    // The first value of that column name (case-sensitive), or null.
    const ValueInfo* FindValue(std::string_view columnName) const {
        for (const ValueInfo& info : values)
            if (info.ColumnName == columnName) return &info;
        return nullptr;
    }
    const ValueInfo* operator[](std::string_view columnName) const { return FindValue(columnName); }
    const ValueInfo& GetValueAtIndex(int index) const { return values.at(static_cast<std::size_t>(index)); }
    int ValueCount() const { return static_cast<int>(values.size()); }
    std::vector<ValueInfo> ToValueArray() const { return values; }

private:
    std::vector<ValueInfo> values;
};

}  // namespace game
