/*
 * Builds bundle URIs by cutting a skeleton path at its last slash and putting both parts into a
 * fixed pattern for the kind of asset. The three builders go through Split, which swaps an
 * unusable path for the unknown character's, so they have no failure result to handle.
 */
#include "assets/CharacterAssetURI.h"

#include "engine/TextFormat.h"

namespace game {

namespace {

struct SkeletonPath {
    std::string folder;
    std::string name;
};

bool NamesFolderAndName(std::string_view skeletonPath) {
    size_t slash = skeletonPath.rfind('/');
    // "/a" fails on slash > 0 and "a/" on slash + 1 < size; "a/b/c" passes, with "a/b" as the
    // folder.
    return slash != std::string_view::npos && slash > 0 && slash + 1 < skeletonPath.size();
}

SkeletonPath Split(std::string_view skeletonPath) {
    if (!NamesFolderAndName(skeletonPath)) skeletonPath = CharacterAssetURI::UnknownSkeletonPath;
    size_t slash = skeletonPath.rfind('/');
    return {std::string(skeletonPath.substr(0, slash)), std::string(skeletonPath.substr(slash + 1))};
}

}  // namespace

std::string CharacterAssetURI::GetSkeletonDataURI(std::string_view skeletonPath) {
    SkeletonPath path = Split(skeletonPath);
    return engine::Format("assetbundle:///Characters/{0}/{1}/{1}_SkeletonData", path.folder, path.name);
}

std::string CharacterAssetURI::GetThumbnailURI(std::string_view skeletonPath) {
    SkeletonPath path = Split(skeletonPath);
    // The suffix joins the name before formatting because {1} fills both the directory and the
    // file.
    return engine::Format("assetbundle:///Thumbnails/{0}/{1}/{1}", path.folder, path.name + "_Thumbnail");
}

std::string CharacterAssetURI::GetBossCutinURI(std::string_view skeletonPath) {
    SkeletonPath path = Split(skeletonPath);
    return engine::Format("assetbundle:///BossCutIn/{0}/{1}/{1}", path.folder, path.name + "_BossCutIn");
}

}  // namespace game
