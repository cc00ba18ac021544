#include "data/DatabaseFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace game {

void DatabaseFile::MakePrivate(const std::string& path) {
    // SQLite's names for a database that is not a file.
    if (path.empty() || path.starts_with(":") || path.starts_with("file:")) return;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, Mode);
    if (fd >= 0) {
        ::fchmod(fd, Mode);
        ::close(fd);
        return;
    }
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0077) != 0)
        ::chmod(path.c_str(), st.st_mode & 0700);
}

const std::vector<std::string>& DatabaseFile::CipherStatements() {
    static const std::vector<std::string> statements = {
        "PRAGMA cipher_page_size = " + std::to_string(CipherPageSize),
        "PRAGMA kdf_iter = " + std::to_string(KdfIterations),
        std::string("PRAGMA cipher_use_hmac = ") + (UseHmac ? "ON" : "OFF"),
        // Known to newer libraries only; a library that does not know them has these fixed.
        std::string("PRAGMA cipher_hmac_algorithm = ") + HmacAlgorithm,
        std::string("PRAGMA cipher_kdf_algorithm = ") + KdfAlgorithm,
    };
    return statements;
}

}  // namespace game
