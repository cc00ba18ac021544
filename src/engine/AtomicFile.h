#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace engine {

// Whole-file reads and writes for the stores of the data folder. A write never leaves a half-written
// file: the bytes go to "<file>.tmp", which is synced and then renamed over the file, and the folder
// is synced; a crash at any moment leaves either the old content or the new.
class AtomicFile {
public:
    // Writes the file with the given permission bits (set exactly, whatever the umask). False, with
    // a reason, when it could not be written; the old content is then intact.
    static bool Write(const std::string& path, std::string_view bytes, mode_t mode, std::string* error = nullptr);
    // The file's bytes; nullopt when it does not exist or cannot be read.
    static std::optional<std::string> Read(const std::string& path);
    static std::string TempPath(const std::string& path) { return path + ".tmp"; }
    // Whether something exists at the path (also a file that cannot be read).
    static bool Exists(const std::string& path);

    // Moves a file that its store cannot read out of the way, so that the next write does not
    // replace it: it becomes "<file>.unreadable", or "<file>.unreadable-2", "-3", ... when that is
    // taken (an earlier copy is never replaced), and the folder is synced. The new path; nullopt,
    // with a reason, when the file could not be moved (it is then where it was).
    static std::optional<std::string> MoveAside(const std::string& path, std::string* error = nullptr);

    // For tests: while set, Write stops where a crash between writing and renaming would stop it:
    // the temporary file is written and synced, the file itself untouched, and Write reports failure.
    static void SimulateCrashBeforeRename(bool simulate);
    // For tests: while set, MoveAside fails as on a folder that cannot be written.
    static void SimulateMoveAsideFailure(bool simulate);
};

}  // namespace engine
