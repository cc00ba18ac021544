#pragma once
#include <functional>
#include <string>

#include "assets/Asset.h"
#include "framework/SystemStartup.h"

namespace game {

// Start-up's view of the asset library: SystemManager::OnLoad initialises it with the stored
// asset-bundle host and a URIDataConverter (and installs the library's hooks of the data layer and
// the sound player's loader of request assets, AudioRequestAssetLibrary),
// sets the installed asset-bundle version and installs the two callbacks that the executable hands
// over here (the download scene's download-error handler and the version check's asset-bundle
// error box, which live in other parts).
// Installs what the data layer asks of the asset library: UserDataServices::LoadSprite loads a sprite
// by URI with Asset::LoadAsync and hands over its sprite (none when nothing could be loaded).
void InstallAssetHooks();

class AssetLibraryStartup : public SystemStartup::AssetLibrary {
public:
    AssetLibraryStartup(Asset::DownloadErrorCallback onDownloadError, std::function<void()> onExpiredCache)
        : onDownloadError_(std::move(onDownloadError)), onExpiredCache_(std::move(onExpiredCache)) {}

    void Initialize(const std::string& assetBundleHost) override;
    void SetAssetBundleVersionCode(int versionCode) override;
    void InstallDownloadErrorHandler() override;
    void InstallExpiredCacheHandler() override;

private:
    Asset::DownloadErrorCallback onDownloadError_;
    std::function<void()> onExpiredCache_;
};

}  // namespace game
