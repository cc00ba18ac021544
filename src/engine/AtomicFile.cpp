/*
 * Replaces whole files through a synced temporary file and a rename, reads them back, and renames
 * unreadable ones to a free name. Write passes through a fixed order: create, set the mode, write,
 * sync, close, rename, sync the folder. The target is untouched until the rename. Two process-wide
 * switches let tests force a failure in Write and in MoveAside.
 */
#include "engine/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {
bool g_crashBeforeRename = false;
bool g_moveAsideFails = false;

// Always returns false, so a caller can report and return in one statement; a null error pointer
// drops the text.
bool Fail(std::string* error, const std::string& what, const std::string& path) {
    if (error) *error = what + " " + path + ": " + std::strerror(errno);
    return false;
}

// "/data/a.json" gives "/data", "/a.json" gives "/", and "a.json" gives ".".
std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Best effort: the rename has already happened, so a failure here is not reported.
void SyncFolderOf(const std::string& path) {
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}
}  // namespace

void AtomicFile::SimulateCrashBeforeRename(bool simulate) { g_crashBeforeRename = simulate; }
void AtomicFile::SimulateMoveAsideFailure(bool simulate) { g_moveAsideFails = simulate; }

bool AtomicFile::Write(const std::string& path, std::string_view bytes, mode_t mode, std::string* error) {
    std::string temp = TempPath(path);
    // O_TRUNC lets a temporary file left by an earlier crash be reused; O_NOFOLLOW makes the open
    // fail when that name is a symbolic link.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) return Fail(error, "cannot create", temp);
    // open() applies the umask and ignores the mode of a file that already exists, so the bits are
    // set again here.
    if (::fchmod(fd, mode) != 0) {
        ::close(fd);
        return Fail(error, "cannot set the mode of", temp);
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    // write() may accept only part: if 4096 of 10000 bytes go out, 5904 remain for the next pass.
    // Empty input skips the loop and gives an empty file.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(temp.c_str());
            return Fail(error, "cannot write", temp);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Must come before the rename, or a power loss could leave the final name on a file whose
    // bytes never reached the disk.
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, "cannot sync", temp);
    }
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return Fail(error, "cannot close", temp);
    }
    // The temporary file stays behind here, unlike on the real failure paths.
    if (g_crashBeforeRename) {
        if (error) *error = "simulated crash before renaming " + temp;
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return Fail(error, "cannot rename to", path);
    }
    // Make the rename itself durable.
    SyncFolderOf(path);
    return true;
}

bool AtomicFile::Exists(const std::string& path) {
    // lstat does not follow links, so a dangling symbolic link also counts as existing.
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::optional<std::string> AtomicFile::MoveAside(const std::string& path, std::string* error) {
    // Tries ".unreadable", then "-2" up to "-999", and gives up when all are taken.
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".unreadable" + (n == 1 ? std::string() : "-" + std::to_string(n));
        if (Exists(aside)) continue;
        if (g_moveAsideFails) errno = EACCES;
        if (g_moveAsideFails || ::rename(path.c_str(), aside.c_str()) != 0) {
            Fail(error, "cannot move aside", path);
            return std::nullopt;
        }
        SyncFolderOf(path);
        return aside;
    }
    if (error) *error = "no free name to move aside " + path;
    return std::nullopt;
}

std::optional<std::string> AtomicFile::Read(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string out;
    char buffer[8192];
    while (true) {
        // A read of 0 bytes marks the end, so an empty file yields an empty string, not nullopt.
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

}  // namespace engine
