/*
 * Connects the asset library to the data layer and the sound player through their shared
 * Installed() service objects. The slots are filled by plain assignment, so a later installation
 * replaces an earlier one.
 */
#include "assets/AssetLibraryStartup.h"

#include <memory>

#include "assets/AudioRequestAssetLibrary.h"
#include "framework/AudioPlayer.h"
#include "assets/SpriteResource.h"
#include "assets/URIDataConverter.h"
#include "data/UserDataServices.h"

namespace game {

void InstallAssetHooks() {
    UserDataServices::Installed().LoadSprite =
        [](const std::string& uri, std::function<void(std::shared_ptr<engine::Sprite>)> callback) {
            Asset::LoadAsync<SpriteResource>(uri, [callback = std::move(callback)](SpriteResource* sprite) {
                // An empty callback is skipped because calling an empty std::function throws.
                if (callback) callback(sprite ? sprite->GetSprite() : nullptr);
            });
        };
}

// The library gets its host and converter before the hooks are installed, so a hook reached
// through the services finds it set up.
void AssetLibraryStartup::Initialize(const std::string& assetBundleHost) {
    Asset::Initialize(assetBundleHost, std::make_shared<URIDataConverter>());
    InstallAssetHooks();
    // The sound player's requests, those of the downloaded bundles too, load through the library.
    AudioPlayerServices::Installed().RequestAssets = std::make_shared<AudioRequestAssetLibrary>();
}

void AssetLibraryStartup::SetAssetBundleVersionCode(int versionCode) {
    Asset::SetCurrentAssetBundleVersionCode(versionCode);
}

// Assigns a copy, so the member keeps its handler.
void AssetLibraryStartup::InstallDownloadErrorHandler() { AssetServices::Installed().OnDownloadError = onDownloadError_; }

void AssetLibraryStartup::InstallExpiredCacheHandler() { AssetServices::Installed().OnExpiredCache = onExpiredCache_; }

}  // namespace game
