#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

// How the database file is kept on disk.
//
// The file is private to the user: created with mode 0600 (SQLite gives its journal the mode of the
// file), and an existing file that others may read is made private again when it is opened.
//
// The encryption settings are fixed here, not left to the library's defaults, so that a library with
// other defaults still reads the files that exist. They are the settings every file has had so far:
// pages of 1024 bytes, the key derived with PBKDF2-HMAC-SHA1 in 64000 iterations, and each page
// authenticated with an HMAC-SHA1. They are set on every keyed connection, after the key and before
// the first statement reads the file.
class DatabaseFile {
public:
    static constexpr int Mode = 0600;
    static constexpr int CipherPageSize = 1024;
    static constexpr int KdfIterations = 64000;
    static constexpr bool UseHmac = true;
    static constexpr const char* HmacAlgorithm = "HMAC_SHA1";
    static constexpr const char* KdfAlgorithm = "PBKDF2_HMAC_SHA1";

    // Creates the file with mode 0600 when it is absent, and takes the group and other bits off an
    // existing one. A path that cannot be created is left for the open to report.
    static void MakePrivate(const std::string& path);

    // The PRAGMA statements that set the encryption settings, in the order they are run.
    static const std::vector<std::string>& CipherStatements();
};

}  // namespace game
