#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/AssetBundle.h"
#include "engine/AssetBundleCache.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/WebRequest.h"

namespace game {

// One request of the asset library to the bundle manager.
struct AssetBundleRequestData {
    // The bundle's download path below the base URL (the url of its row in the asset-bundle table);
    // also the bundle's key in every table of the manager.
    std::string Path;
    // The asset to load from the bundle (for a cache request only a label).
    std::string AssetName;
    // The cache version under which the bundle is stored.
    int Version = 0;
    // The expected CRC-32 of the bundle file; 0 checks none.
    uint32_t Crc = 0;
};

// A bundle that the manager holds loaded.
class LoadedAssetBundle {
public:
    explicit LoadedAssetBundle(std::shared_ptr<engine::AssetBundle> bundle, uint32_t version = 0)
        : m_AssetBundle(std::move(bundle)), m_Version(version) {}

    std::shared_ptr<engine::AssetBundle> m_AssetBundle;
    // The cache version it was loaded under.
    uint32_t m_Version = 0;

    // Unloads the bundle; the assets already loaded from it stay usable.
    void OnUnload();
};

// The kind of asset that an asset load asks a bundle for.
struct AssetKind {
    std::type_index type = std::type_index(typeid(void));
    std::function<std::shared_ptr<engine::BundleAssetRequest>(engine::AssetBundle&, const std::string&)> loadAsync;

    template <class T>
    static AssetKind Of() {
        return {std::type_index(typeid(T)), [](engine::AssetBundle& bundle, const std::string& name) {
                    return bundle.LoadAssetAsync<T>(name);
                }};
    }
};

// What the error callbacks of bundle downloads get: the failed request.
using AssetBundleErrorCallback = std::function<void(const std::shared_ptr<engine::WebRequest>& request)>;

// An operation that the manager polls once a frame. A task may await it: it resumes once the
// operation is done.
class AssetBundleLoadOperation : public std::enable_shared_from_this<AssetBundleLoadOperation> {
public:
    virtual ~AssetBundleLoadOperation() = default;

    // True: poll again next frame; false: the operation leaves the manager's list.
    virtual bool Update() = 0;
    virtual bool IsDone() const = 0;

    engine::WaitUntil operator co_await() {
        return engine::WaitUntil([self = shared_from_this()] { return self->IsDone(); });
    }
};

// The download of one bundle.
class AssetBundleDownloadOperation : public AssetBundleLoadOperation {
public:
    explicit AssetBundleDownloadOperation(std::string assetBundleName) : assetBundleName(std::move(assetBundleName)) {}

    bool done = false;
    // The key of the bundle.
    std::string assetBundleName;
    std::shared_ptr<LoadedAssetBundle> assetBundle;
    std::string error;

    // Once the download has ended: FinishDownload, then done. Answers whether it still runs.
    bool Update() override;
    bool IsDone() const override { return done; }

    virtual bool downloadIsDone() const = 0;
    virtual void FinishDownload() = 0;
    virtual std::string GetSourceURL() const = 0;
};

// The download of one bundle over HTTP, through the engine's bundle cache.
class AssetBundleDownloadFromWebOperation : public AssetBundleDownloadOperation {
public:
    AssetBundleDownloadFromWebOperation(std::string assetBundleName, std::shared_ptr<engine::AssetBundleDownload> request,
                                        std::string url, std::function<void()> processFinishedCallback,
                                        AssetBundleErrorCallback onErrorCallback);

    std::shared_ptr<engine::AssetBundleDownload> m_request;
    std::string m_Url;
    std::function<void()> m_processFinishedCallback;
    AssetBundleErrorCallback m_onErrorCallback;
    // The requests for the key that came while this download ran: each ends with it, their error
    // callbacks after the download's own, their processed callbacks likewise.
    struct LaterRequest {
        std::function<void()> processFinishedCallback;
        AssetBundleErrorCallback onErrorCallback;
    };
    std::vector<LaterRequest> laterRequests;
    // Only fills the bundle cache: another version of the key is loaded or downloading, and stays the
    // key's bundle; this one is stored and let go, and the key's tables are left alone.
    bool cacheOnly = false;

    uint32_t Version() const { return m_request ? m_request->version() : version_; }
    bool downloadIsDone() const override;
    // Takes the request's outcome: an error text (the error callback gets the request), or the bundle.
    void FinishDownload() override;
    std::string GetSourceURL() const override { return m_Url; }

private:
    void CallErrorCallbacks();
    uint32_t version_ = 0;
};

// The load of one asset out of a bundle.
class AssetBundleLoadAssetOperation : public AssetBundleLoadOperation {
public:
    // The loaded asset when the load is done and the asset is a T; otherwise null.
    template <class T>
    T* GetAsset() const {
        return dynamic_cast<T*>(GetAssetObject());
    }
    virtual engine::Object* GetAssetObject() const = 0;
};

// Waits until its bundle is loaded, then loads the asset of that name and kind from it.
class AssetBundleLoadAssetOperationFull : public AssetBundleLoadAssetOperation {
public:
    using Completed = std::function<void(AssetBundleLoadAssetOperation& operation)>;

    AssetBundleLoadAssetOperationFull(std::string bundleName, std::string assetName, AssetKind type, Completed completed)
        : m_AssetBundleName(std::move(bundleName)),
          m_AssetName(std::move(assetName)),
          m_Type(std::move(type)),
          m_requestCompleted(std::move(completed)) {}

    // The key of the bundle.
    std::string m_AssetBundleName;
    std::string m_AssetName;
    std::string m_DownloadingError;
    AssetKind m_Type;
    std::shared_ptr<engine::BundleAssetRequest> m_Request;
    Completed m_requestCompleted;

    bool Update() override;
    // Before the asset load has started: whether a downloading error is set; afterwards whether the
    // asset load is done.
    bool IsDone() const override;
    engine::Object* GetAssetObject() const override;
    const std::string& GetDownloadingError() const { return m_DownloadingError; }
};

// Downloads bundles from the asset-bundle host with the host's cookie, keeps the loaded ones and
// loads assets out of them; fills the bundle cache for the download scene. Its state belongs to the
// running engine; the persistent object "AssetBundleManager" steps it once a frame. Main thread only.
//
// Per key (a bundle's path): absent -> downloading -> loaded, or failed (an error text recorded)
// -> absent again after UnloadAssetBundle. One key is never downloaded twice at once: a request
// that comes while its key downloads ends with that download (its error and processed callbacks
// are called too). A new download of a key forgets the error recorded for it, so that a later
// successful download serves the asset loads that wait for the key.
//
// A cache request (CacheAssetBundle) for another version than the one the key has loaded or is
// downloading downloads that version into the bundle cache beside it, without touching the key: the
// loaded bundle goes on serving its users until it is released, and the next load of the key after
// that finds the new version in the cache.
class AssetBundleManager {
public:
    static constexpr const char* UpdaterName = "AssetBundleManager";
    static constexpr const char* LogPrefix = "[AssetBundleManager] ";

    // Creates the persistent updater object (when it does not exist).
    static void Initialize();

    // The asset-bundle content host; empty at start.
    static const std::string& BaseDownloadingURL();
    static void SetBaseDownloadingURL(std::string url);
    // The value of the "Cookie" header of every bundle download; empty at start.
    static const std::string& AssetBundleCookie();
    static void SetAssetBundleCookie(std::string cookie);

    // Loads the bundle when needed, then the asset; `callback(operation)` once the asset has
    // loaded, `onErrorCallback(request)` when the bundle's download fails.
    static std::shared_ptr<AssetBundleLoadAssetOperationFull> LoadAssetAsync(
        const AssetBundleRequestData& reqData, AssetKind type, AssetBundleLoadAssetOperationFull::Completed callback,
        AssetBundleErrorCallback onErrorCallback);
    // Loads the bundle when needed, which stores it in the bundle cache. `processFinishedCallback()`
    // once the download has been processed, failed or not; a failure calls `onErrorCallback` first.
    static void CacheAssetBundle(const AssetBundleRequestData& assetBundleData, std::function<void()> processFinishedCallback,
                                 AssetBundleErrorCallback onErrorCallback);
    // Unloads a loaded bundle at once and forgets it and any error recorded for the key.
    static void UnloadAssetBundle(std::string_view assetBundleName);
    // Null with the error text while an error is recorded for the key; otherwise the loaded bundle
    // or null (error empty).
    static std::shared_ptr<LoadedAssetBundle> GetLoadedAssetBundle(std::string_view assetBundleName, std::string& error);

    // The per-frame step: polls the operations in the order they were started.
    static void Update();

    // Whether a download of the key is under way.
    static bool IsDownloading(std::string_view assetBundleName);
    // Operations that are polled each frame.
    static size_t InProgressOperationCount();

private:
    static void LoadAssetBundle(const AssetBundleRequestData& assetBundleData, std::function<void()> processFinishedCallback,
                                AssetBundleErrorCallback onErrorCallback, bool forCache);
    static void StartDownload(const AssetBundleRequestData& assetBundleData, std::function<void()> processFinishedCallback,
                              AssetBundleErrorCallback onErrorCallback, bool cacheOnly);
    static void ProcessFinishedOperation(AssetBundleLoadOperation& operation);
};

// The persistent object's component that runs the manager's per-frame step.
class AssetBundleManagerUpdater : public engine::Component {
    ENGINE_COMPONENT(AssetBundleManagerUpdater)

protected:
    void Update() override { AssetBundleManager::Update(); }
};

}  // namespace game
