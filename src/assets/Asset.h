#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/WebRequest.h"

namespace game {

// What the asset library hands to the layers above it, filled by the start-up's asset-library steps
// (AssetLibraryStartup::InstallDownloadErrorHandler / InstallExpiredCacheHandler) with the handlers the
// wiring gives it. Like the rest of the library's state it belongs to the running engine.
struct AssetServices {
    // Gets the request of every bundle download that failed.
    std::function<void(const std::shared_ptr<engine::WebRequest>& request)> OnDownloadError;
    // Runs when a bundle of the installed version is missing from the cache.
    std::function<void()> OnExpiredCache;

    // The services in force in the running engine.
    static AssetServices& Installed();
};

// The one way the game loads its pictures, sounds, object templates and data assets: by a URI
// whose scheme says where the asset lives, among the built-in resources ("resources:///") or inside
// an asset bundle downloaded from the asset-bundle host into the bundle cache ("assetbundle:///").
// One loader per URI counts the loads that its callers have not released; loads can be grouped under
// a tag and released together. The library is static; its state belongs to the running engine and
// lives as long as it. Main thread only: callbacks come from the engine's asynchronous loads and
// from the bundle manager's per-frame step, or at once when the asset is there already.
//
// Assets are engine objects (T derives from engine::Object: templates, components of templates,
// text and data assets). A pointer that the library hands out is valid in the frame it is given;
// keep an engine::Ref to hold on to it.
class Asset {
public:
    struct URIScheme {
        // The rest of the URI is a path among the built-in resources.
        static constexpr const char* Resources = "resources:///";
        // The rest of the URI is bundle folders, the bundle's directory and the asset's name.
        static constexpr const char* AssetBundle = "assetbundle:///";
    };

    // A parsed address.
    struct URIData {
        // The URI as the caller gave it.
        std::string URI;
        // The scheme prefix, ":///" included.
        std::string Scheme;
        // Built-in resources: the resource path. Bundles: the bundle's download path (the url of its
        // row in the asset-bundle table), empty when the table does not list the bundle.
        std::string Path;
        // Bundles only: the asset's name inside the bundle.
        std::string AssetName;
        // Bundles only: the bundle's name in the table.
        std::string AssetbundleName;
        // Bundles only: the bundle's version, the bundle cache's version of it.
        int Version = 0;
        // Bundles only: the bundle's expected CRC-32, 0 for none.
        uint32_t Crc = 0;
    };

    // Turns a URI into its address.
    class IURIDataConverter {
    public:
        virtual ~IURIDataConverter() = default;
        virtual URIData Convert(std::string_view uri) = 0;
    };

    // The conversion without the asset-bundle table: a bundle's path is its directory in lower case.
    class URIConverter : public IURIDataConverter {
    public:
        URIData Convert(std::string_view uri) override;
    };

    using DownloadErrorCallback = std::function<void(const std::shared_ptr<engine::WebRequest>& request)>;

    class AssetLoader;

    // Once per engine: the base URL, the converter (a URIConverter when none is given) and the
    // bundle manager. Later calls change nothing.
    static void Initialize(std::string baseUrl, std::shared_ptr<IURIDataConverter> uriDataConverter = nullptr);

    // Passed through to the bundle manager.
    static std::string BaseDownloadingURL();
    static void SetBaseDownloadingURL(std::string url);
    static std::string AssetBundleCookie();
    static void SetAssetBundleCookie(std::string cookie);

    // The installed asset-bundle version; 0 for none.
    static int CurrentAssetBundleVersionCode();
    static void SetCurrentAssetBundleVersionCode(int versionCode);

    // Some registered loader is loading.
    static bool IsLoading();

    // Loads a built-in resource at once, with one more reference. A bundle URI loads nothing: none,
    // and its loader (with the reference) holds no asset.
    template <class T>
    static T* LoadSync(std::string_view uri);
    // Loads with one more reference and calls callback(asset) on the main thread, at once when the
    // asset is there already; none when nothing could be loaded. A bundle that the table does not
    // list loads nothing and calls nothing. The tag goes to a new loader only.
    template <class T>
    static void LoadAsync(std::string_view uri, std::function<void(T*)> callback, std::string_view tag = "");
    // The asset of a registered loader when it is a T; no count changes, no load.
    template <class T>
    static T* Get(std::string_view uri);

    // Releases one reference; at 0 the asset is released and the loader forgotten.
    static void Unload(std::string_view uri);
    // Releases one reference of each loader that carries the tag, and the tag.
    static void UnloadAtTag(std::string_view tag);
    // Releases and forgets every loader, whatever its count.
    static void UnloadAll();
    // Releases and forgets every loader of the scheme.
    static void UnloadAllInURI(std::string_view scheme);

    // Downloads a bundle into the bundle cache without keeping it loaded; the download scene fills
    // `uri` itself. callback() ends every request, a failed one too (after the error callback). A bundle
    // that a registered loader uses stays loaded for it; when that loader holds another version, the
    // requested one is downloaded into the cache beside it (AssetBundleManager).
    static void CacheAssetBundle(const URIData& uri, std::function<void()> callback);
    // The bundle cache holds some version of that bundle.
    static bool IsCached(std::string_view assetBundleFileName);
    // The bundle cache drops every version of that bundle.
    static void RemoveCache(std::string_view assetBundleFileName);

    // Writes the registered loaders and their counts to the engine's log.
    static void LogLoadedAssetURIs();

    // The loader registered under the URI (exactly as given), or null.
    static std::shared_ptr<AssetLoader> FindLoader(std::string_view uri);

private:
    static void InitializeIfNeeded();
    static URIData Convert(std::string_view uri);
    static void Register(std::string uri, std::shared_ptr<AssetLoader> loader);
    static void Forget(std::string_view uri);
    // Some registered loader that has not been released loads from the bundle of that path.
    static bool IsBundleInUse(std::string_view path);
    // Hands a failed download to the callback, once per request however many loaders waited for it.
    static void ReportDownloadError(const std::shared_ptr<engine::WebRequest>& request,
                                    const DownloadErrorCallback& callback);
};

// The loader of one URI: its asset, its count and its tags.
class Asset::AssetLoader : public std::enable_shared_from_this<Asset::AssetLoader> {
public:
    explicit AssetLoader(Asset::URIData uriData) : uriData_(std::move(uriData)) {}

    // The loaded asset, or none.
    engine::Ref<engine::Object> assetObject;
    // Raised when an asynchronous load has finished; waiting callers add and remove themselves.
    engine::Event<> OnComplete;

    const Asset::URIData& URIData() const { return uriData_; }
    bool IsLoading() const { return isLoading_; }
    int ReferenceCount() const { return referenceCount_; }
    const std::vector<std::string>& Tags() const { return tags_; }

    void IncreaseReference() { ++referenceCount_; }
    void DecreaseReference() { --referenceCount_; }
    // Ignores the empty text and a tag already present.
    void AddTag(std::string_view tag);
    void RemoveTag(std::string_view tag);
    bool HasTag(std::string_view tag) const;

    template <class T>
    T* Get() const {
        return dynamic_cast<T*>(assetObject.Get());
    }

    template <class T>
    T* LoadSync();
    template <class T>
    void LoadAsync(std::function<void(T*)> callback, Asset::DownloadErrorCallback onDownloadErrorCallback);
    // Bundles only: downloads the bundle into the cache; callback() once the download is processed.
    void CacheAssetBundle(std::function<void()> callback, Asset::DownloadErrorCallback onDownloadErrorCallback);
    // Releases the asset (a bundle's whole bundle) and forgets it. A load still under way for a
    // released loader delivers nothing.
    void Unload();
    bool IsUnloaded() const { return unloaded_; }

private:
    AssetBundleRequestData RequestData() const;

    Asset::URIData uriData_;
    bool isLoading_ = false;
    int referenceCount_ = 0;
    std::vector<std::string> tags_;
    bool unloaded_ = false;
};

// ---- templates

template <class T>
T* Asset::AssetLoader::LoadSync() {
    isLoading_ = true;
    if (uriData_.Scheme == Asset::URIScheme::Resources)
        assetObject = engine::Engine::Current().Get<engine::Resources>().Load<T>(uriData_.Path);
    isLoading_ = false;
    return Get<T>();
}

template <class T>
void Asset::AssetLoader::LoadAsync(std::function<void(T*)> callback, Asset::DownloadErrorCallback onDownloadErrorCallback) {
    isLoading_ = true;
    std::shared_ptr<AssetLoader> self = shared_from_this();
    // Ends a load: the asset kept, the caller and then the waiting callers told. A loader released
    // meanwhile keeps nothing and tells nobody.
    auto finish = [self, callback](engine::Object* asset) {
        self->isLoading_ = false;
        if (self->unloaded_) return;
        self->assetObject = asset;
        if (callback) callback(self->Get<T>());
        self->OnComplete.Invoke();
    };
    if (uriData_.Scheme == Asset::URIScheme::Resources) {
        engine::Engine::Current().Get<engine::Resources>().LoadAsync<T>(uriData_.Path,
                                                                        [finish](T* asset) { finish(asset); });
        return;
    }
    if (uriData_.Scheme == Asset::URIScheme::AssetBundle) {
        if (Asset::CurrentAssetBundleVersionCode() > 0 && !Asset::IsCached(uriData_.AssetbundleName)) {
            // A bundle of the installed version is missing from the cache: the repair takes over.
            if (const auto& expired = AssetServices::Installed().OnExpiredCache) expired();
            isLoading_ = false;
            return;
        }
        AssetBundleManager::LoadAssetAsync(
            RequestData(), AssetKind::Of<T>(),
            [finish](AssetBundleLoadAssetOperation& operation) {
                auto& full = static_cast<AssetBundleLoadAssetOperationFull&>(operation);
                if (!full.GetDownloadingError().empty())
                    engine::Log::Info("DownloadingError = " + full.GetDownloadingError());
                finish(operation.GetAsset<T>());
            },
            [self, onDownloadErrorCallback](const std::shared_ptr<engine::WebRequest>& request) {
                self->isLoading_ = false;
                Asset::ReportDownloadError(request, onDownloadErrorCallback);
            });
        return;
    }
    // A URI of neither scheme names nothing that can be loaded.
    engine::Log::Warning("Asset: no scheme to load " + uriData_.URI);
    finish(nullptr);
}

template <class T>
T* Asset::LoadSync(std::string_view uri) {
    URIData data = Convert(uri);
    if (auto loader = FindLoader(uri)) {
        loader->IncreaseReference();
        return loader->Get<T>();
    }
    auto loader = std::make_shared<AssetLoader>(std::move(data));
    loader->IncreaseReference();
    Register(std::string(uri), loader);
    return loader->LoadSync<T>();
}

template <class T>
void Asset::LoadAsync(std::string_view uri, std::function<void(T*)> callback, std::string_view tag) {
    URIData data = Convert(uri);
    if (data.Path.empty()) return;
    if (auto loader = FindLoader(uri)) {
        loader->IncreaseReference();
        if (loader->IsLoading()) {
            auto id = std::make_shared<int>(0);
            AssetLoader* raw = loader.get();
            *id = loader->OnComplete.Add([raw, id, callback] {
                if (callback) callback(raw->Get<T>());
                raw->OnComplete.Remove(*id);
            });
        } else if (callback) {
            callback(loader->Get<T>());
        }
        return;
    }
    auto loader = std::make_shared<AssetLoader>(std::move(data));
    loader->IncreaseReference();
    Register(std::string(uri), loader);
    loader->AddTag(tag);
    loader->LoadAsync<T>(std::move(callback), AssetServices::Installed().OnDownloadError);
}

template <class T>
T* Asset::Get(std::string_view uri) {
    InitializeIfNeeded();
    auto loader = FindLoader(uri);
    return loader ? loader->Get<T>() : nullptr;
}

}  // namespace game
