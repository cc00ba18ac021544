#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AssetBundle.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/WebRequest.h"

namespace engine {

// What the cache knows of one cached version of a bundle.
struct CachedBundleInfo {
    std::string name;
    uint32_t version = 0;
    std::string url;       // where it was downloaded from
    uint32_t crc = 0;      // CRC-32 of the stored file, checked whenever it is read
    uint64_t size = 0;     // bytes of the stored file
    DateTime cachedAt;     // when it was stored (engine wall clock)
    DateTime lastUsed;     // when it was last served or marked as used
};

// A bundle download: a GET of the bundle's URL under a cache version and an expected CRC-32 (0: not
// checked). A version that the cache holds is served from it without a transfer; otherwise the
// bundle is downloaded, its CRC checked, and the container is stored in the cache under the version.
// The cache name of a bundle is the last segment of its URL's path. Outcomes besides those of every
// web request, as DataProcessingError:
//   - a URL whose path has "." or ".." segments, backslashes or an empty last segment: refused
//     before anything is sent or stored (responseCode 0);
//   - a downloaded file whose CRC-32 is not the expected one: "CRC Mismatch. Provided <expected>,
//     calculated <actual> from data. Will not load AssetBundle '<name>'"; nothing is cached;
//   - a downloaded file that is not a bundle container: "<name> is not a valid asset bundle: ...";
//     nothing is cached.
// A stored copy that fails its own CRC, or differs from a non-zero expected CRC, is thrown away and
// downloaded again. assetBundle() is the loaded bundle when the request succeeded.
class AssetBundleDownload : public WebRequest {
public:
    static std::shared_ptr<AssetBundleDownload> Create(std::string url, uint32_t version, uint32_t crc);
    AssetBundleDownload(std::string url, uint32_t version, uint32_t crc);

    uint32_t version() const { return version_; }
    uint32_t crc() const { return crc_; }
    // The cache name taken from the URL; empty when the URL gives none that may be used.
    const std::string& bundleName() const { return bundleName_; }
    bool fromCache() const { return fromCache_; }
    const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }

    AsyncOperationPtr Send() override;

protected:
    bool Run() override;

private:
    uint32_t version_, crc_;
    std::string bundleName_;
    bool fromCache_ = false;
    std::shared_ptr<AssetBundle> bundle_;
};

// The bundle cache under the application data folder: "<data folder>/AssetBundleCache/<name>/
// <version>/" holds a bundle's file ("bundle") and what is known of it ("info.json"). Bundle names
// come from the server, so a name must be one plain path segment (not empty, ".", "..", nor holding
// "/", "\" or NUL) and every path is checked to lie inside the cache folder, links resolved, before
// anything is written or deleted.
class AssetBundleCache : public Service {
public:
    static constexpr const char* FolderName = "AssetBundleCache";
    static constexpr const char* BundleFileName = "bundle";
    static constexpr const char* InfoFileName = "info.json";

    explicit AssetBundleCache(Engine& engine) : engine_(engine) {}

    // The cache folder: set, else "AssetBundleCache" in the data folder. Made (mode 0700) when missing.
    void SetRoot(std::string folder) { root_ = std::move(folder); }
    std::string Root();
    // The cache folders, each written with a trailing "/", so that a folder followed directly by a
    // bundle name is that bundle's folder.
    std::vector<std::string> GetAllCachePaths();

    static bool IsValidBundleName(std::string_view name);
    // The cache name of a bundle URL (its last path segment, percent-decoded), or nullopt when the
    // URL's path holds "." or ".." segments or backslashes, or its last segment is not a valid name.
    static std::optional<std::string> BundleNameFromUrl(std::string_view url);

    // The cached versions of a bundle, ascending; empty for an invalid name.
    std::vector<uint32_t> GetCachedVersions(std::string_view name);
    bool IsVersionCached(std::string_view name, uint32_t version);
    std::optional<CachedBundleInfo> GetCachedInfo(std::string_view name, uint32_t version);
    // Records that the cached version of the bundle at this URL is in use; false when it is not cached.
    bool MarkAsUsed(std::string_view url, uint32_t version);
    // Deletes every cached version of a bundle; false for an invalid name or when it cannot be deleted.
    bool ClearAllCachedVersions(std::string_view name);
    // Deletes every cached bundle.
    bool ClearCache();
    // Deletes a folder that lies inside the cache folder (a bundle's folder as GetAllCachePaths gives
    // it, followed by the name). Refused, false, for any path outside it and for the cache folder itself.
    bool DeleteCacheFolder(std::string_view path);

    // Downloads counted for tests: served from the cache, and sent over the network.
    int servedFromCacheCount() const { return servedFromCache_; }

    // Assets of bundles unloaded with Unload(false), kept until the engine ends.
    std::weak_ptr<AssetBundle::AssetKeeper> Keeper() { return kept_; }

private:
    friend class AssetBundleDownload;
    std::string VersionFolder(const std::string& name, uint32_t version);
    // The stored file of a cached version when it is intact; a damaged copy is deleted.
    std::optional<std::string> ReadCached(const std::string& name, uint32_t version, uint32_t expectedCrc);
    bool Store(const std::string& name, uint32_t version, const std::string& url, std::string_view bytes);
    bool WriteInfo(const std::string& folder, const CachedBundleInfo& info);
    // Removes a path strictly inside the cache folder; false when it is outside or cannot be removed.
    bool RemoveInside(const std::string& path);

    Engine& engine_;
    std::string root_;
    int servedFromCache_ = 0;
    std::shared_ptr<AssetBundle::AssetKeeper> kept_ = std::make_shared<AssetBundle::AssetKeeper>();
};

}  // namespace engine
