#pragma once

namespace game {

// What the device keeps of the account in use: the database, the settings and the credentials. They
// are made anew when the account has left the device (taken over elsewhere) or when a developer asks.
struct LocalData {
    // The database made anew: closed, its file and its journal removed, opened empty with every table.
    // Throws what opening throws; the old file is gone by then.
    static void RecreateDatabase();
    // The account's credentials gone from the device, and the token the API manager holds with them.
    static void ForgetCredentials();
    // All of it: RecreateDatabase, every setting removed, then ForgetCredentials. A database that
    // cannot be opened stops it there, with what opening threw; the settings and credentials stay.
    static void Reset();
};

}  // namespace game
