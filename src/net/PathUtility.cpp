/*
 * Joins path parts as plain text, without touching the file system, and looks up the data folder.
 */
#include "net/PathUtility.h"

#include <algorithm>

#include "engine/DataFolder.h"
#include "engine/Engine.h"

namespace game {

std::string PathUtility::CombineWithSlash(std::string_view path1, std::string_view path2) {
    if (!path2.empty() && path2.front() == '/') path2.remove_prefix(1);
    std::string combined;
    // Nothing is left to join, so no slash is added: "api" with "/" gives "api".
    if (path2.empty()) {
        combined = std::string(path1);
    } else if (path1.empty() || path2.front() == '/') {
        combined = std::string(path2);
    } else if (path1.back() == '/') {
        combined = std::string(path1) + std::string(path2);
    } else {
        combined = std::string(path1) + "/" + std::string(path2);
    }
    std::replace(combined.begin(), combined.end(), '\\', '/');
    return combined;
}

std::string PathUtility::GetFileDirectoryPath() {
    return engine::Engine::Current().Get<engine::DataFolder>().CanonicalPath();
}

}  // namespace game
