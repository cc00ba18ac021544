#pragma once
#include <functional>
#include <map>
#include <string>

#include "framework/AudioPlayer.h"

namespace game {

// The asset library as the sound player's loader of request assets: built-in requests
// ("resources:///") and the requests of downloaded bundles ("assetbundle:///") load through
// Asset::LoadAsync, each load with one reference of its URI. Unload gives back only references that a
// load of this loader took, so a request whose bundle the table does not list (nothing loaded, no
// reference taken) never releases a reference of another caller. Installed at start-up by
// AssetLibraryStartup::Initialize.
class AudioRequestAssetLibrary : public AudioRequestAssets {
public:
    void LoadAsync(const std::string& uri, std::function<void(const AudioRequest*)> callback) override;
    void Unload(const std::string& uri) override;

private:
    std::map<std::string, int> references_;
};

}  // namespace game
