#pragma once
// What a record class needs: the column attributes and the two description macros.
//
// A record class is a plain struct whose public fields are the columns of its table. Inside the
// struct, DB_TABLE names the table (the class name) and lists its columns once, in table order;
// the table definition, the insert / update / delete statements and the row reading all come
// from that list:
//
//     struct UserItem {
//         int record_id = 0;
//         int item_id = 0;
//         int count = 0;
//         bool is_new = false;
//
//         DB_TABLE(UserItem,
//                  DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
//                  DB_COLUMN(item_id).NotNull(),
//                  DB_COLUMN(count).NotNull().Default("0"),
//                  DB_COLUMN(is_new).NotNull().Default("0"))
//     };
//
// Fields left out of the list (caches, helpers) are not columns. A field of type std::optional<T>
// is a nullable column of T.

#include "data/Column.h"
#include "data/Table.h"

#define DB_TABLE(Name, ...)                                            \
    static constexpr std::string_view DbTableName() { return #Name; } \
    static std::vector<::game::Column> DbColumns() {                   \
        using DbRecord = Name;                                         \
        return {__VA_ARGS__};                                          \
    }

#define DB_COLUMN(field) ::game::Column::Of<&DbRecord::field>(#field)
