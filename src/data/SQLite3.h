#pragma once
#include <string>

namespace game::SQLite3 {

// The primary result codes of the SQLite C interface.
enum class Result : int {
    Ok = 0,
    Error = 1,
    Internal = 2,
    Perm = 3,
    Abort = 4,
    Busy = 5,
    Locked = 6,
    Nomem = 7,
    ReadOnly = 8,
    Interrupt = 9,
    IOErr = 10,
    Corrupt = 11,
    NotFound = 12,
    Full = 13,
    CantOpen = 14,
    Protocol = 15,
    Empty = 16,
    Schema = 17,
    TooBig = 18,
    Constraint = 19,
    Mismatch = 20,
    Misuse = 21,
    NoLFS = 22,
    Auth = 23,
    Format = 24,
    Range = 25,
    NotADB = 26,
    Notice = 27,
    Warning = 28,
    Row = 100,
    Done = 101,
};

// Storage class of a result column.
enum class SQLiteColumnType : int {
    Integer = 1,
    Float = 2,
    Text = 3,
    Blob = 4,
    Null = 5,
};

// The member name of a result ("Busy"); the decimal number for a code outside the list.
std::string ResultName(Result result);

}  // namespace game::SQLite3
