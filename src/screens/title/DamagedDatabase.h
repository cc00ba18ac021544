#pragma once
#include "data/Prefs.h"

namespace game {

// The local database at start-up. A file that cannot be opened (damaged, or not readable with the
// configured key) does not end the application: it is moved aside with its rollback journal (kept as
// "A.unreadable", "-2", ... beside it, never deleted), a new database is opened in its place and, when an
// account's credentials are stored, the repair is marked as needed until the data repair (or a take-over
// of an account) has rebuilt the database from the server with them. While it is needed the title shows the damaged-data box and offers the repair
// instead of entering the game.
class DamagedDatabase {
public:
    // The mark: set when a file was moved aside, cleared by a successful repair.
    static inline const PrefsKey<bool> IsRepairRequired{"IsDataRepairRequired", false};

    // DatabaseAccess::Open, with the damaged file moved aside. A failure of the second opening, or a
    // file that cannot be moved, passes to the caller.
    static void Open();
    static bool RepairRequired() { return Prefs::Get(IsRepairRequired); }
};

}  // namespace game
