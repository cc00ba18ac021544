#include "engine/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include "engine/Configuration.h"
#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

void DataFolder::Configure(int argc, const char* const* argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--data-dir") SetPath(argv[i + 1]);
}

void DataFolder::SetPath(std::string folder) {
    path_ = std::move(folder);
    made_ = false;
}

std::string DataFolder::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + AppFolderName;
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.local/share/" + AppFolderName;
    return std::string("./") + AppFolderName;
}

std::string DataFolder::Path() {
    if (path_.empty()) {
        auto configured = Configuration::Global().Get("data_dir");
        path_ = configured && !configured->empty() ? *configured : DefaultPath();
    }
    if (!made_) {
        std::error_code ec;
        fs::path p(path_);
        if (!fs::is_directory(p, ec)) {
            // Parents as usual, the folder itself private to the user.
            if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
            if (::mkdir(path_.c_str(), 0700) != 0 && errno != EEXIST)
                throw std::runtime_error("data folder cannot be made: " + path_ + ": " + std::strerror(errno));
            if (!fs::is_directory(p, ec)) throw std::runtime_error("data folder is not a folder: " + path_);
        }
        made_ = true;
    }
    return path_;
}

std::string DataFolder::CanonicalPath() {
    std::string p = Path();
    std::error_code ec;
    fs::path c = fs::canonical(p, ec);
    if (ec) throw std::runtime_error("data folder cannot be resolved: " + p + ": " + ec.message());
    return c.string();
}

std::string DataFolder::FilePath(std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find('/') != std::string_view::npos ||
        fileName.find('\0') != std::string_view::npos)
        throw std::invalid_argument("not a plain file name: " + std::string(fileName));
    return Path() + "/" + std::string(fileName);
}

uint64_t DataFolder::FreeSpace() {
    if (freeSpaceOverride_) return *freeSpaceOverride_;
    struct statvfs s;
    std::string p;
    try {
        p = Path();
    } catch (const std::exception& ex) {
        Log::Warning(ex.what());
        return 0;
    }
    if (::statvfs(p.c_str(), &s) != 0) return 0;
    return static_cast<uint64_t>(s.f_bavail) * static_cast<uint64_t>(s.f_frsize);
}

}  // namespace engine
