#include "assets/AssetLibraryStartup.h"

#include <memory>

#include "assets/URIDataConverter.h"

namespace game {

void AssetLibraryStartup::Initialize(const std::string& assetBundleHost) {
    Asset::Initialize(assetBundleHost, std::make_shared<URIDataConverter>());
}

void AssetLibraryStartup::SetAssetBundleVersionCode(int versionCode) {
    Asset::SetCurrentAssetBundleVersionCode(versionCode);
}

void AssetLibraryStartup::InstallDownloadErrorHandler() { Asset::SetOnDownloadErrorCallback(onDownloadError_); }

void AssetLibraryStartup::InstallExpiredCacheHandler() { Asset::SetOnExpiredCache(onExpiredCache_); }

}  // namespace game
