/*
 * Keeps one counted loader for each URI and turns URIs into loads of built-in resources or
 * bundles. A load converts its URI, finds or registers the loader, and the loader passes the work
 * to engine::Resources or AssetBundleManager. A release lowers the count, and when nothing holds
 * the loader any more its asset is unloaded and its map entry removed. The static functions share
 * one LibraryState, reached through the current engine, so an engine has to be running before they
 * are called.
 */
#include "assets/Asset.h"

#include <algorithm>
#include <map>

#include "assets/URIText.h"
#include "engine/AssetBundleCache.h"
#include "engine/Component.h"
#include "engine/TextFormat.h"

namespace game {

namespace {

// The library's state; it lives as long as the engine it serves.
struct LibraryState : engine::Service {
    explicit LibraryState(engine::Engine&) {}

    // Keyed by the URI exactly as given, so two spellings of one address get two loaders with
    // separate counts. std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, std::shared_ptr<Asset::AssetLoader>, std::less<>> loaders;
    bool hasInitialized = false;
    std::shared_ptr<Asset::IURIDataConverter> converter;
    AssetServices services;
    int currentAssetBundleVersionCode = 0;
    // The failed download handed to the error callback last.
    std::weak_ptr<engine::WebRequest> lastReportedFailure;
};

LibraryState& State() { return engine::Engine::Current().Get<LibraryState>(); }

}  // namespace

// ---- conversion

Asset::URIData Asset::URIConverter::Convert(std::string_view uri) {
    URIData data;
    if (uri.empty()) return data;
    data.URI = std::string(uri);
    data.Scheme = uri_text::SchemeOf(uri);
    data.Path = uri_text::RemoveAll(uri, data.Scheme);
    if (data.Scheme == URIScheme::AssetBundle) {
        size_t slash = data.Path.rfind('/');
        // Without a slash the whole rest is the asset's name and the path stays empty, which the
        // library's LoadAsync takes as nothing to load.
        if (slash == std::string::npos) {
            data.AssetName = data.Path;
            data.Path.clear();
        } else {
            data.AssetName = data.Path.substr(slash + 1);
            data.Path = uri_text::ToLower(data.Path.substr(0, slash));
        }
    }
    return data;
}

// ---- library

void Asset::Initialize(std::string baseUrl, std::shared_ptr<IURIDataConverter> uriDataConverter) {
    LibraryState& state = State();
    // The first call decides. A later one leaves the URL and the converter alone, even when it
    // brings others.
    if (state.hasInitialized) return;
    SetBaseDownloadingURL(std::move(baseUrl));
    state.loaders.clear();
    state.converter = uriDataConverter ? std::move(uriDataConverter) : std::make_shared<URIConverter>();
    AssetBundleManager::Initialize();
    state.hasInitialized = true;
}

void Asset::InitializeIfNeeded() {
    // A conversion that comes before the start-up's own Initialize settles for an empty URL and
    // the plain URIConverter, and that choice then stays. Start-up therefore has to initialize
    // before anything is loaded.
    if (!State().hasInitialized) Initialize("", nullptr);
}

Asset::URIData Asset::Convert(std::string_view uri) {
    InitializeIfNeeded();
    return State().converter->Convert(uri);
}

std::string Asset::BaseDownloadingURL() { return AssetBundleManager::BaseDownloadingURL(); }
void Asset::SetBaseDownloadingURL(std::string url) { AssetBundleManager::SetBaseDownloadingURL(std::move(url)); }
std::string Asset::AssetBundleCookie() { return AssetBundleManager::AssetBundleCookie(); }
void Asset::SetAssetBundleCookie(std::string cookie) { AssetBundleManager::SetAssetBundleCookie(std::move(cookie)); }

AssetServices& AssetServices::Installed() { return State().services; }
int Asset::CurrentAssetBundleVersionCode() { return State().currentAssetBundleVersionCode; }
void Asset::SetCurrentAssetBundleVersionCode(int versionCode) { State().currentAssetBundleVersionCode = versionCode; }

bool Asset::IsLoading() {
    for (const auto& [uri, loader] : State().loaders)
        if (loader->IsLoading()) return true;
    return false;
}

std::shared_ptr<Asset::AssetLoader> Asset::FindLoader(std::string_view uri) {
    auto& loaders = State().loaders;
    auto it = loaders.find(uri);
    return it == loaders.end() ? nullptr : it->second;
}

void Asset::Register(std::string uri, std::shared_ptr<AssetLoader> loader) {
    // Would replace a loader already there along with its count; the load templates call this only
    // after FindLoader has found none.
    State().loaders[std::move(uri)] = std::move(loader);
}

void Asset::Forget(std::string_view uri) {
    auto& loaders = State().loaders;
    if (auto it = loaders.find(uri); it != loaders.end()) loaders.erase(it);
}

void Asset::ReportDownloadError(const std::shared_ptr<engine::WebRequest>& request, const DownloadErrorCallback& callback) {
    LibraryState& state = State();
    // Loaders waiting for one bundle all bring the same request, and only the first report gets
    // through. The comparison is with the last request alone: A, A, B calls back twice, A, B, A
    // three times. A null request is reported each time.
    if (request && state.lastReportedFailure.lock() == request) return;
    // Stored before the callback runs, so a report of the same request from inside it is already
    // stopped. The weak pointer does not keep the request alive.
    state.lastReportedFailure = request;
    if (callback) callback(request);
}

void Asset::Unload(std::string_view uri) {
    InitializeIfNeeded();
    std::shared_ptr<AssetLoader> loader = FindLoader(uri);
    if (!loader) return;
    // With a count of 2 the loader stays, now at 1; the next call brings it to 0 and lets the
    // asset go. An unknown URI has already returned above.
    loader->DecreaseReference();
    if (loader->ReferenceCount() > 0) return;
    loader->Unload();
    Forget(uri);
}

void Asset::UnloadAtTag(std::string_view tag) {
    // The URIs are collected first, because Forget erases from the map and would pull the entry
    // from under a loop over it.
    std::vector<std::string> tagged;
    for (const auto& [uri, loader] : State().loaders)
        if (!loader->Tags().empty() && loader->HasTag(tag)) tagged.push_back(uri);
    for (const std::string& uri : tagged) {
        std::shared_ptr<AssetLoader> loader = FindLoader(uri);
        // An earlier pass may have removed this loader meanwhile, so it is looked up again and may
        // be gone.
        if (!loader) continue;
        loader->RemoveTag(tag);
        loader->DecreaseReference();
        // Both have to run out. A loader tagged a and b survives the release of a even at count 0,
        // and one without tags but with a count of 1 stays for whoever still holds it.
        if (loader->Tags().empty() && loader->ReferenceCount() <= 0) {
            loader->Unload();
            Forget(uri);
        }
    }
    LogLoadedAssetURIs();
}

void Asset::UnloadAll() {
    // The loaders move into a local map, which keeps them alive while they unload; code running
    // during an unload already finds the library empty. The clear is needed because a moved-from
    // map has no guaranteed content.
    auto loaders = std::move(State().loaders);
    State().loaders.clear();
    for (auto& [uri, loader] : loaders) loader->Unload();
}

void Asset::UnloadAllInURI(std::string_view scheme) {
    std::vector<std::string> matching;
    for (const auto& [uri, loader] : State().loaders)
        if (loader->URIData().Scheme == scheme) matching.push_back(uri);
    for (const std::string& uri : matching) {
        std::shared_ptr<AssetLoader> loader = FindLoader(uri);
        if (!loader) continue;
        // The entry goes before the unload here; the local pointer keeps the loader alive until
        // both are done.
        Forget(uri);
        loader->Unload();
    }
}

void Asset::CacheAssetBundle(const URIData& uri, std::function<void()> callback) {
    // Outside the map: no reference, and IsLoading does not see it.
    auto loader = std::make_shared<AssetLoader>(uri);
    // The callback captures the loader, as no map entry would keep it alive until the download has
    // ended.
    loader->CacheAssetBundle(
        [loader, callback] {
            // The bundle is let go unless a registered loader uses it: that one releases it itself.
            if (!IsBundleInUse(loader->URIData().Path)) loader->Unload();
            if (callback) callback();
        },
        AssetServices::Installed().OnDownloadError);
}

bool Asset::IsBundleInUse(std::string_view path) {
    for (const auto& [uri, loader] : State().loaders) {
        const URIData& data = loader->URIData();
        // The scheme is compared too, since a built-in resource may have the same path text. A
        // loader that has been unloaded but not yet forgotten does not count as a user.
        if (data.Scheme == URIScheme::AssetBundle && data.Path == path && !loader->IsUnloaded()) return true;
    }
    return false;
}

bool Asset::IsCached(std::string_view assetBundleFileName) {
    return !engine::Engine::Current().Get<engine::AssetBundleCache>().GetCachedVersions(assetBundleFileName).empty();
}

void Asset::RemoveCache(std::string_view assetBundleFileName) {
    engine::Engine::Current().Get<engine::AssetBundleCache>().ClearAllCachedVersions(assetBundleFileName);
}

void Asset::LogLoadedAssetURIs() {
    InitializeIfNeeded();
    const auto& loaders = State().loaders;
    std::string text = engine::Format("<color='orange'><b>Asset : Loaded [ {0} ]</b></color>",
                                      static_cast<int64_t>(loaders.size()));
    for (const auto& [uri, loader] : loaders)
        text += "\n" + engine::Format("{0} ( ReferenceCount={1} )", uri, loader->ReferenceCount());
    engine::Log::Info(text);
}

// ---- loader

void Asset::AssetLoader::AddTag(std::string_view tag) {
    // Keeps the tags free of duplicates, so one release at a tag takes one reference from a
    // loader. The empty text is the default tag of LoadAsync and means none.
    if (tag.empty() || HasTag(tag)) return;
    tags_.emplace_back(tag);
}

void Asset::AssetLoader::RemoveTag(std::string_view tag) {
    std::erase_if(tags_, [tag](const std::string& t) { return t == tag; });
}

bool Asset::AssetLoader::HasTag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

AssetBundleRequestData Asset::AssetLoader::RequestData() const {
    AssetBundleRequestData request;
    request.AssetName = uriData_.AssetName;
    request.Path = uriData_.Path;
    request.Version = uriData_.Version;
    request.Crc = uriData_.Crc;
    return request;
}

void Asset::AssetLoader::CacheAssetBundle(std::function<void()> callback,
                                          Asset::DownloadErrorCallback onDownloadErrorCallback) {
    // For any other scheme neither callback is ever called, so the caller has to pass a bundle's
    // address.
    if (uriData_.Scheme != Asset::URIScheme::AssetBundle) return;
    isLoading_ = true;
    // Held by both callbacks, so the loader outlives its map entry while the download is under
    // way.
    std::shared_ptr<AssetLoader> self = shared_from_this();
    AssetBundleManager::CacheAssetBundle(
        RequestData(),
        [self, callback] {
            // Cleared before anyone is told, so the callback already sees a loader at rest. The
            // requester hears first, then those waiting on OnComplete.
            self->isLoading_ = false;
            if (callback) callback();
            self->OnComplete.Invoke();
        },
        [self, onDownloadErrorCallback](const std::shared_ptr<engine::WebRequest>& request) {
            self->isLoading_ = false;
            Asset::ReportDownloadError(request, onDownloadErrorCallback);
        });
}

void Asset::AssetLoader::Unload() {
    // Tells a load still under way to keep and deliver nothing: LoadAsync tests this flag when its
    // result arrives.
    unloaded_ = true;
    if (uriData_.Scheme == Asset::URIScheme::Resources) {
        if (engine::Object* asset = assetObject.Get()) {
            // A component stands for the template that carries it.
            if (auto* component = dynamic_cast<engine::Component*>(asset)) asset = component->gameObject();
            engine::Engine::Current().Get<engine::Resources>().UnloadAsset(asset);
        }
    } else if (uriData_.Scheme == Asset::URIScheme::AssetBundle) {
        // Runs even when no asset is held, as for the loaders of CacheAssetBundle, which fetch a
        // bundle without taking an asset from it.
        AssetBundleManager::UnloadAssetBundle(uriData_.Path);
    }
    assetObject = nullptr;
}

}  // namespace game
