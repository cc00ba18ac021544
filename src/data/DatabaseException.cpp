/*
 * Turns SQLite result codes into names and puts them into the text of the database layer's
 * exception, so that a log line shows the failing code without a lookup.
 */
#include "data/DatabaseException.h"

namespace game {

namespace SQLite3 {
std::string ResultName(Result result) {
    switch (result) {
        case Result::Ok: return "Ok";
        case Result::Error: return "Error";
        case Result::Internal: return "Internal";
        case Result::Perm: return "Perm";
        case Result::Abort: return "Abort";
        case Result::Busy: return "Busy";
        case Result::Locked: return "Locked";
        case Result::Nomem: return "Nomem";
        case Result::ReadOnly: return "ReadOnly";
        case Result::Interrupt: return "Interrupt";
        case Result::IOErr: return "IOErr";
        case Result::Corrupt: return "Corrupt";
        case Result::NotFound: return "NotFound";
        case Result::Full: return "Full";
        case Result::CantOpen: return "CantOpen";
        case Result::Protocol: return "Protocol";
        case Result::Empty: return "Empty";
        case Result::Schema: return "Schema";
        case Result::TooBig: return "TooBig";
        case Result::Constraint: return "Constraint";
        case Result::Mismatch: return "Mismatch";
        case Result::Misuse: return "Misuse";
        case Result::NoLFS: return "NoLFS";
        case Result::Auth: return "Auth";
        case Result::Format: return "Format";
        case Result::Range: return "Range";
        case Result::NotADB: return "NotADB";
        case Result::Notice: return "Notice";
        case Result::Warning: return "Warning";
        case Result::Row: return "Row";
        case Result::Done: return "Done";
    }
    // A code without a case above lands here and is written as its number, so a value such as 1555
    // still shows up in the message as "1555".
    return std::to_string(static_cast<int>(result));
}
}  // namespace SQLite3

DatabaseException::DatabaseException(const std::string& message) : std::runtime_error(message) {}

// The message "prepare" with Busy becomes "prepare ( SQLite3.Result.Busy )". Both uses of result
// in the initializers read the parameter, which hides the member; the base class is built first,
// when the member has no value yet.
DatabaseException::DatabaseException(SQLite3::Result result, std::string_view message)
    : std::runtime_error(std::string(message) + " ( SQLite3.Result." + SQLite3::ResultName(result) + " )"),
      result(result) {}

}  // namespace game
