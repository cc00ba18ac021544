#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace engine {

// The application's own data folder (its "files directory"): the database, the settings store and
// the credential store live here. Which folder: the one set (SetPath, or the flag --data-dir),
// else the configuration value "data_dir" (the environment variable CLIENT_DATA_DIR), else
// $XDG_DATA_HOME/lane-battle-client, else $HOME/.local/share/lane-battle-client. It is created,
// with mode 0700, when first asked for.
class DataFolder : public Service {
public:
    static constexpr const char* AppFolderName = "lane-battle-client";

    explicit DataFolder(Engine&) {}

    // Takes --data-dir <folder> from the command line.
    void Configure(int argc, const char* const* argv);
    void SetPath(std::string folder);

    // The folder, made when missing. Throws std::runtime_error when it cannot be made.
    std::string Path();
    // The folder's canonical path (links and dots resolved), made when missing.
    std::string CanonicalPath();
    // The path of a file directly in the folder; the name must be one plain file name.
    std::string FilePath(std::string_view fileName);

    // Bytes free for the application on the folder's file system (statvfs), or the value set for
    // tests. 0 when it cannot be told.
    uint64_t FreeSpace();
    void SetFreeSpaceOverride(std::optional<uint64_t> bytes) { freeSpaceOverride_ = bytes; }

    // The folder used when none is set or configured.
    static std::string DefaultPath();

private:
    std::string path_;
    bool made_ = false;
    std::optional<uint64_t> freeSpaceOverride_;
};

}  // namespace engine
