#pragma once
#include <string>
#include <string_view>

namespace game {

struct PathHelper {
    static constexpr const char* StreamingAssetRoot = "file:///android_asset/";

    // The address of a file packaged with the application: the root joined with the relative path
    // by the platform's path joining (no separator is added after the root's trailing slash; a
    // rooted path stands for itself).
    static std::string GetStreamingAssetPath(std::string_view filePath);
};

}  // namespace game
