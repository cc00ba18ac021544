#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/SQLite3.h"

namespace game {

// Every failure of the database layer. Carries the SQLite result code of the failing call,
// or Ok when the failure was found by this layer itself.
class DatabaseException : public std::runtime_error {
public:
    // Message only: the result stays Ok.
    explicit DatabaseException(const std::string& message);
    // "{message} ( SQLite3.Result.{name} )".
    DatabaseException(SQLite3::Result result, std::string_view message);

    SQLite3::Result Result() const noexcept { return result; }

private:
    SQLite3::Result result = SQLite3::Result::Ok;
};

}  // namespace game
