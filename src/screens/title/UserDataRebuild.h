#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/TableValueContainer.h"
#include "net/Endpoints.h"

namespace game {

// The local database made anew from the player's whole data as the server sends it ("/user_data"),
// for the account transfer and the data repair.
//
// The answer is checked whole before anything is touched: every table must be a user table of the
// registry (a master table, the journal, the asset-bundle table or an unknown name refuses the whole
// answer) and every row may name only columns of its record class. The rows are written with the
// registry's own table and column names, their values bound as parameters.
//
// The new database is built and committed in a file of its own beside the database file, then put in
// the place of the old one in one rename and opened. Until that rename the old database is open and
// untouched; a failure anywhere before it leaves the old database as it was.
class UserDataRebuild {
public:
    // The insert statements of a checked answer, in the answer's order.
    struct Plan {
        std::vector<TableValueContainer::Statement> inserts;
        int rowCount = 0;
    };

    // The plan of the answer, or none with the reason in `failure` (names only, never values).
    static std::optional<Plan> Prepare(const std::vector<GetUserDataAPI::Table>& tables, std::string* failure = nullptr);

    // Builds the new database from the plan and puts it in place of the open one, which is closed and
    // replaced; the new one is open afterwards. False, with the old database open as before, when the
    // new file could not be built or put in place.
    static bool Replace(const Plan& plan, std::string* failure = nullptr);

    // The file the new database is built in.
    static std::string BuildPath();
};

}  // namespace game
