#pragma once
#include <string>

namespace game {

// Fills the open application database from the sample content folder (content/README.md): every
// master table of content/master, and the starting rows of a new player from new_user.json: the
// playing status (its "{now}" dates given), the roster, the party, the facilities and the items; the
// account row itself is left out. Rows go in as raw
// statements, one transaction per call, so nothing is journaled for upload. A table already
// holding rows is left as it is.
class ContentImport {
public:
    // The number of rows written; throws std::runtime_error naming the file and the fault.
    static int ImportMasterTables(const std::string& contentFolder);
    static int ImportNewUserRows(const std::string& contentFolder, const std::string& now);
};

}  // namespace game
