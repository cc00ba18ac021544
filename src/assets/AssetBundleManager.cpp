/*
 * Fetches asset bundles over the web by key, keeps the loaded ones in a table and starts asset
 * loads out of them, all by polling one list of operations. A load request either finds its bundle
 * loaded, joins the running download or starts a new one. A finished download leaves the list
 * first; its bundle or error text then goes into the tables, and last its processed callbacks run.
 * Waiting asset loads poll those tables and are not signalled directly. The state hangs on the
 * current engine, and nothing advances unless Update is called, which the object made by
 * Initialize does.
 */
#include "assets/AssetBundleManager.h"

#include <algorithm>
#include <map>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"

namespace game {

namespace {

// The manager's state; it lives as long as the engine that runs it.
struct ManagerState : engine::Service {
    explicit ManagerState(engine::Engine&) {}

    std::string baseDownloadingURL;
    std::string assetBundleCookie;
    // Keyed by the request's Path. The transparent comparison lets a string_view be looked up
    // without building a string.
    std::map<std::string, std::shared_ptr<LoadedAssetBundle>, std::less<>> loadedAssetBundles;
    // An entry here hides the key from GetLoadedAssetBundle until UnloadAssetBundle or a new
    // regular download of the key removes it.
    std::map<std::string, std::string, std::less<>> downloadingErrors;
    // Keys with a regular download under way: added by StartDownload, removed once the result is
    // in the tables. Cache-only downloads are not listed.
    std::vector<std::string> downloadingKeys;
    // Order matters: a bundle's new download is appended before the asset load that waits for it,
    // so both can advance in one walk.
    std::vector<std::shared_ptr<AssetBundleLoadOperation>> inProgressOperations;
    engine::Ref<engine::GameObject> updater;
};

ManagerState& State() { return engine::Engine::Current().Get<ManagerState>(); }

void Diagnostic(const std::string& text) { engine::Log::Info(AssetBundleManager::LogPrefix + text); }

// Joins the host and a bundle's path: one "/" of the path's start dropped, a "/" put between the two
// unless the host ends with one, a path that is still rooted taken alone, every "\" turned into "/".
std::string CombineWithSlash(std::string_view path1, std::string_view path2) {
    // For example, host "host" with path "/a\b" gives "host/a/b", while path "//a" still starts
    // with "/" after the cut and gives "/a" without the host.
    if (!path2.empty() && path2.front() == '/') path2.remove_prefix(1);
    std::string combined;
    if (path2.empty())
        combined = std::string(path1);
    else if (path1.empty() || path2.front() == '/')
        combined = std::string(path2);
    else if (path1.back() == '/')
        combined = std::string(path1) + std::string(path2);
    else
        combined = std::string(path1) + "/" + std::string(path2);
    std::replace(combined.begin(), combined.end(), '\\', '/');
    return combined;
}

// The download that holds the key (not one that only fills the cache).
AssetBundleDownloadFromWebOperation* RunningDownload(ManagerState& state, std::string_view key) {
    for (auto& operation : state.inProgressOperations) {
        auto* download = dynamic_cast<AssetBundleDownloadFromWebOperation*>(operation.get());
        if (download && download->assetBundleName == key && !download->done && !download->cacheOnly) return download;
    }
    return nullptr;
}

}  // namespace

// ---- LoadedAssetBundle

void LoadedAssetBundle::OnUnload() {
    if (m_AssetBundle) m_AssetBundle->Unload(false);
}

// ---- AssetBundleDownloadOperation

bool AssetBundleDownloadOperation::Update() {
    // The done flag makes FinishDownload run once. It is set after FinishDownload, so whoever sees
    // IsDone answer true finds the error or the bundle already filled in.
    if (!done && downloadIsDone()) {
        FinishDownload();
        done = true;
    }
    return !done;
}

// The version is read from the member, since the parameter has been moved from by then. The copy
// is needed because a download that ends without an error text drops its request, and Version()
// must still answer.
AssetBundleDownloadFromWebOperation::AssetBundleDownloadFromWebOperation(
    std::string assetBundleName, std::shared_ptr<engine::AssetBundleDownload> request, std::string url,
    std::function<void()> processFinishedCallback, AssetBundleErrorCallback onErrorCallback)
    : AssetBundleDownloadOperation(std::move(assetBundleName)),
      m_request(std::move(request)),
      m_Url(std::move(url)),
      m_processFinishedCallback(std::move(processFinishedCallback)),
      m_onErrorCallback(std::move(onErrorCallback)),
      version_(m_request ? m_request->version() : 0) {}

void AssetBundleDownloadFromWebOperation::CallErrorCallbacks() {
    // The local copy keeps the request alive for all the callbacks, whatever happens to the member
    // meanwhile.
    std::shared_ptr<engine::WebRequest> request = m_request;
    if (m_onErrorCallback) m_onErrorCallback(request);
    for (auto& later : laterRequests)
        if (later.onErrorCallback) later.onErrorCallback(request);
}

// A missing request counts as ended, so that FinishDownload can record an error instead of the
// operation being polled forever.
bool AssetBundleDownloadFromWebOperation::downloadIsDone() const { return !m_request || m_request->isDone(); }

void AssetBundleDownloadFromWebOperation::FinishDownload() {
    if (!m_request) {
        error = assetBundleName + " is not a valid asset bundle.";
        return;
    }
    // An empty text means that the transfer succeeded; whether it yielded a bundle is checked
    // separately below.
    error = m_request->error();
    if (!error.empty()) {
        Diagnostic(engine::Format("ab ResponseCode : {0}", static_cast<int64_t>(m_request->responseCode())));
        Diagnostic(engine::Format("ab Error : {0}", error));
        CallErrorCallbacks();
        return;
    }
    if (!m_request->assetBundle()) {
        // Ended without an error yet delivered no bundle: a failure like any other, so that the
        // request's owner hears of it instead of waiting for good.
        error = engine::Format("{0} is not a valid asset bundle.", assetBundleName);
        CallErrorCallbacks();
    } else {
        // The version is kept with the bundle because a later cache request compares its own
        // against it.
        assetBundle = std::make_shared<LoadedAssetBundle>(m_request->assetBundle(), m_request->version());
    }
    m_request.reset();
}

// ---- AssetBundleLoadAssetOperationFull

bool AssetBundleLoadAssetOperationFull::Update() {
    // Once the asset request exists the operation has nothing left to poll, and the guard keeps
    // the asset from being requested twice.
    if (m_Request) return false;
    // This call also sets or clears m_DownloadingError. With an error or no bundle yet, the
    // operation stays in the list, so a later successful download of the key can still serve it.
    std::shared_ptr<LoadedAssetBundle> bundle = AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError);
    if (bundle && bundle->m_AssetBundle) {
        m_Request = m_Type.loadAsync(*bundle->m_AssetBundle, m_AssetName);
        // The operation leaves the manager's list as soon as the asset request has started, so the
        // completion handler holds a reference to keep it alive. This requires that the operation
        // is owned by a shared_ptr.
        auto self = std::static_pointer_cast<AssetBundleLoadAssetOperationFull>(shared_from_this());
        m_Request->OnCompleted([self](engine::AsyncOperation&) {
            if (self->m_requestCompleted) self->m_requestCompleted(*self);
        });
        return false;
    }
    return true;
}

// The answer can go back from true to false: when a new download clears the key's error, the next
// poll empties m_DownloadingError and the operation waits again.
bool AssetBundleLoadAssetOperationFull::IsDone() const {
    if (!m_Request) return !m_DownloadingError.empty();
    return m_Request->isDone();
}

engine::Object* AssetBundleLoadAssetOperationFull::GetAssetObject() const {
    return m_Request && m_Request->isDone() ? m_Request->asset() : nullptr;
}

// ---- AssetBundleManager

void AssetBundleManager::Initialize() {
    ManagerState& state = State();
    // Repeated calls are harmless: a second updater would run the polling step twice a frame.
    if (state.updater) return;
    engine::GameObject* updater = engine::GameObject::Create(UpdaterName);
    updater->AddComponent<AssetBundleManagerUpdater>();
    engine::Engine::Current().DontDestroyOnLoad(updater);
    state.updater = updater;
}

const std::string& AssetBundleManager::BaseDownloadingURL() { return State().baseDownloadingURL; }
// The URL is read when a download starts, so a change affects later downloads and not those
// already running.
void AssetBundleManager::SetBaseDownloadingURL(std::string url) { State().baseDownloadingURL = std::move(url); }
const std::string& AssetBundleManager::AssetBundleCookie() { return State().assetBundleCookie; }
// As with the URL, a running download keeps the cookie it was sent with.
void AssetBundleManager::SetAssetBundleCookie(std::string cookie) { State().assetBundleCookie = std::move(cookie); }

// Versions matter to cache requests alone. With version 3 loaded, a cache request for 4 starts a
// cache-only download, while an ordinary request for 4 is served by the loaded version 3. The same
// choice is made against a download that is still running.
void AssetBundleManager::LoadAssetBundle(const AssetBundleRequestData& assetBundleData,
                                         std::function<void()> processFinishedCallback,
                                         AssetBundleErrorCallback onErrorCallback, bool forCache) {
    ManagerState& state = State();
    const std::string& key = assetBundleData.Path;
    const auto version = static_cast<uint32_t>(assetBundleData.Version);
    if (auto loaded = state.loadedAssetBundles.find(key); loaded != state.loadedAssetBundles.end()) {
        if (forCache && loaded->second && loaded->second->m_Version != version) {
            StartDownload(assetBundleData, std::move(processFinishedCallback), std::move(onErrorCallback), true);
            return;
        }
        // The bundle is already there, so the callback runs inside this call, before the caller
        // gets control back.
        if (processFinishedCallback) processFinishedCallback();
        return;
    }
    if (std::find(state.downloadingKeys.begin(), state.downloadingKeys.end(), key) != state.downloadingKeys.end()) {
        // One download per key: a request that comes meanwhile ends with the running one.
        if (auto* running = RunningDownload(state, key)) {
            if (forCache && running->Version() != version) {
                StartDownload(assetBundleData, std::move(processFinishedCallback), std::move(onErrorCallback), true);
                return;
            }
            // The callbacks wait on the running download; no second request is sent for the key.
            running->laterRequests.push_back({std::move(processFinishedCallback), std::move(onErrorCallback)});
        }
        return;
    }
    StartDownload(assetBundleData, std::move(processFinishedCallback), std::move(onErrorCallback), false);
}

void AssetBundleManager::StartDownload(const AssetBundleRequestData& assetBundleData,
                                       std::function<void()> processFinishedCallback,
                                       AssetBundleErrorCallback onErrorCallback, bool cacheOnly) {
    ManagerState& state = State();
    const std::string& key = assetBundleData.Path;
    // A new download makes a fresh start: the error of an earlier one no longer holds the key.
    if (!cacheOnly) state.downloadingErrors.erase(key);
    std::string url = CombineWithSlash(state.baseDownloadingURL, key);
    auto request = engine::AssetBundleDownload::Create(url, static_cast<uint32_t>(assetBundleData.Version),
                                                       assetBundleData.Crc);
    // The header has to be set before Send to go out with the request.
    request->SetRequestHeader("Cookie", state.assetBundleCookie);
    request->Send();
    auto operation = std::make_shared<AssetBundleDownloadFromWebOperation>(
        key, request, url, std::move(processFinishedCallback), std::move(onErrorCallback));
    operation->cacheOnly = cacheOnly;
    state.inProgressOperations.push_back(operation);
    // Listing a cache-only download would make IsDownloading report the key and let ordinary
    // requests wait for a bundle that is never put in the table.
    if (!cacheOnly) state.downloadingKeys.push_back(key);
}

std::shared_ptr<AssetBundleLoadAssetOperationFull> AssetBundleManager::LoadAssetAsync(
    const AssetBundleRequestData& reqData, AssetKind type, AssetBundleLoadAssetOperationFull::Completed callback,
    AssetBundleErrorCallback onErrorCallback) {
    // No processed callback is needed, as the operation created below finds the bundle by polling.
    // A download started here enters the list ahead of that operation.
    LoadAssetBundle(reqData, nullptr, std::move(onErrorCallback), false);
    auto operation = std::make_shared<AssetBundleLoadAssetOperationFull>(reqData.Path, reqData.AssetName,
                                                                         std::move(type), std::move(callback));
    State().inProgressOperations.push_back(operation);
    return operation;
}

void AssetBundleManager::CacheAssetBundle(const AssetBundleRequestData& assetBundleData,
                                          std::function<void()> processFinishedCallback,
                                          AssetBundleErrorCallback onErrorCallback) {
    LoadAssetBundle(assetBundleData, std::move(processFinishedCallback), std::move(onErrorCallback), true);
}

void AssetBundleManager::UnloadAssetBundle(std::string_view assetBundleName) {
    ManagerState& state = State();
    auto error = state.downloadingErrors.find(assetBundleName);
    // A key never has both an error and a loaded bundle, so one branch is enough. A key that is
    // still downloading has neither: the call changes nothing, and the bundle is registered when
    // the download ends.
    if (error == state.downloadingErrors.end()) {
        auto loaded = state.loadedAssetBundles.find(assetBundleName);
        if (loaded != state.loadedAssetBundles.end()) {
            // The copy keeps the entry alive past the erase. Others who hold the same
            // LoadedAssetBundle share the bundle that is unloaded here.
            std::shared_ptr<LoadedAssetBundle> bundle = loaded->second;
            state.loadedAssetBundles.erase(loaded);
            if (bundle) bundle->OnUnload();
            Diagnostic(std::string(assetBundleName) + " has been unloaded successfully");
        }
    } else {
        state.downloadingErrors.erase(error);
    }
}

std::shared_ptr<LoadedAssetBundle> AssetBundleManager::GetLoadedAssetBundle(std::string_view assetBundleName,
                                                                            std::string& error) {
    ManagerState& state = State();
    if (auto it = state.downloadingErrors.find(assetBundleName); it != state.downloadingErrors.end()) {
        error = it->second;
        return nullptr;
    }
    // Callers pass the same string on each poll, so an error from an earlier poll must not linger.
    error.clear();
    auto it = state.loadedAssetBundles.find(assetBundleName);
    return it == state.loadedAssetBundles.end() ? nullptr : it->second;
}

bool AssetBundleManager::IsDownloading(std::string_view assetBundleName) {
    const auto& keys = State().downloadingKeys;
    return std::find(keys.begin(), keys.end(), assetBundleName) != keys.end();
}

// Counts cache-only downloads and asset loads still waiting for their bundle, but not asset loads
// whose request has started.
size_t AssetBundleManager::InProgressOperationCount() { return State().inProgressOperations.size(); }

void AssetBundleManager::Update() {
    ManagerState& state = State();
    // Operations appended by callbacks during the walk are visited in the same walk.
    for (size_t i = 0; i < state.inProgressOperations.size();) {
        // A copy rather than a reference: callbacks may append to the vector and move its
        // elements, and the erase below drops the list's own hold on the operation.
        std::shared_ptr<AssetBundleLoadOperation> operation = state.inProgressOperations[i];
        if (operation->Update()) {
            ++i;
            continue;
        }
        // The index stays put because the next operation slides into this place. With a download
        // at 0 and its asset load at 1, the finished download is erased and processed, and the
        // asset load, now at 0, finds the bundle in the same walk.
        state.inProgressOperations.erase(state.inProgressOperations.begin() + static_cast<std::ptrdiff_t>(i));
        ProcessFinishedOperation(*operation);
    }
}

void AssetBundleManager::ProcessFinishedOperation(AssetBundleLoadOperation& operation) {
    auto* download = dynamic_cast<AssetBundleDownloadOperation*>(&operation);
    // A finished asset load needs nothing more here; its completion handler reports to the caller.
    if (!download) return;
    ManagerState& state = State();
    const std::string key = download->assetBundleName;
    auto* web = dynamic_cast<AssetBundleDownloadFromWebOperation*>(download);
    if (web && web->cacheOnly) {
        // Stored in the cache (or failed, the error callbacks told); the key keeps the bundle it has.
        if (download->assetBundle) download->assetBundle->OnUnload();
        // The bundle was needed in memory just for the download, so it is unloaded and released
        // before the callback runs.
        download->assetBundle.reset();
        if (web->m_processFinishedCallback) web->m_processFinishedCallback();
        return;
    }
    if (download->error.empty()) {
        state.loadedAssetBundles[key] = download->assetBundle;
    } else {
        // For key "a" fetched from "host/a" with error "timeout" the text is "Failed downloading
        // bundle a from host/a: timeout".
        state.downloadingErrors[key] =
            engine::Format("Failed downloading bundle {0} from {1}: {2}", key, download->GetSourceURL(), download->error);
    }
    // The tables are filled and the key released before any processed callback runs. A callback
    // that asks for the key again thus finds the loaded bundle or, after a failure, starts a new
    // download instead of joining this ended one.
    std::erase(state.downloadingKeys, key);
    if (web) {
        if (web->m_processFinishedCallback) web->m_processFinishedCallback();
        // Moved to a local so that the loop walks a list that the callbacks cannot reach. These
        // run after a failure too; the error callbacks were already called in FinishDownload.
        auto later = std::move(web->laterRequests);
        for (auto& request : later)
            if (request.processFinishedCallback) request.processFinishedCallback();
    }
}

}  // namespace game
