/*
 * Joins the packaged-asset root and a relative path into one string.
 */
#include "ui/PathHelper.h"

#include <filesystem>

namespace game {

std::string PathHelper::GetStreamingAssetPath(std::string_view filePath) {
    return (std::filesystem::path(StreamingAssetRoot) / std::filesystem::path(filePath)).string();
}

}  // namespace game
