#pragma once
#include <string>
#include <string_view>

namespace game {

// A character's bundle URIs, from its skeleton path "folder/name" (the spine_path of the follower
// and enemy masters). A path that does not name a folder and a name (empty, without "/", or with
// nothing before or after its last "/") gives the URI of the unknown character, the skeleton path
// UnknownSkeletonPath, so that one bad master row cannot stop a screen.
class CharacterAssetURI {
public:
    static constexpr const char* UnknownSkeletonPath = "Normal/Character_00000";

    // "assetbundle:///Characters/{folder}/{name}/{name}_SkeletonData"
    static std::string GetSkeletonDataURI(std::string_view skeletonPath);
    // "assetbundle:///Thumbnails/{folder}/{name}_Thumbnail/{name}_Thumbnail"
    static std::string GetThumbnailURI(std::string_view skeletonPath);
    // "assetbundle:///BossCutIn/{folder}/{name}_BossCutIn/{name}_BossCutIn"
    static std::string GetBossCutinURI(std::string_view skeletonPath);
};

}  // namespace game
