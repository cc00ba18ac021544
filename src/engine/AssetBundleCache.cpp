/*
 * Fetches asset bundles through an on-disk cache laid out as root/name/version, where each version
 * folder holds the bundle file and a JSON description. Send answers from the cache when the stored
 * bytes pass their checks and otherwise starts the transfer; Run then checks, parses and stores
 * what arrived. The bundle name comes from the URL and becomes a folder name, so it is validated
 * before it reaches a path, and deletions go through RemoveInside, which confines them to the
 * cache folder.
 */
#include "engine/AssetBundleCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Uri.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Reads a version folder's name; names that are not a plain decimal 32-bit number are refused,
// which lets GetCachedVersions skip foreign folders.
std::optional<uint32_t> ParseVersion(std::string_view text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    uint32_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // For example "007" parses as 7, which prints as "7", so it is refused.
    if (std::to_string(v) != text) return std::nullopt;  // one spelling per version
    return v;
}

// Whether `inner` (canonical) lies strictly inside `outer` (canonical).
bool StrictlyInside(const fs::path& inner, const fs::path& outer) {
    // Compares whole path components, so /a/bc does not count as inside /a/b, as a text prefix
    // test would have it. Equal paths end both walks together and give false.
    auto o = outer.begin(), i = inner.begin();
    for (; o != outer.end(); ++o, ++i)
        if (i == inner.end() || *i != *o) return false;
    return i != inner.end();
}

// Makes a folder (mode 0700) unless it is there; a link in its place is refused.
bool MakeFolder(const fs::path& p) {
    std::error_code ec;
    auto st = fs::symlink_status(p, ec);
    if (!ec && fs::is_symlink(st)) return false;
    if (!ec && fs::is_directory(st)) return true;
    // Another process may make the folder between the test and this call, so EEXIST is accepted
    // and the result looked at again. Only one level is made: the parent must exist.
    if (::mkdir(p.c_str(), 0700) != 0 && errno != EEXIST) return false;
    st = fs::symlink_status(p, ec);
    return !ec && fs::is_directory(st);
}

}  // namespace

// ---- AssetBundleDownload

std::shared_ptr<AssetBundleDownload> AssetBundleDownload::Create(std::string url, uint32_t version, uint32_t crc) {
    return std::make_shared<AssetBundleDownload>(std::move(url), version, crc);
}

AssetBundleDownload::AssetBundleDownload(std::string url, uint32_t version, uint32_t crc)
    : WebRequest("GET", url), version_(version), crc_(crc) {
    bundleName_ = AssetBundleCache::BundleNameFromUrl(url).value_or("");
}

AsyncOperationPtr AssetBundleDownload::Send() {
    if (isSent()) return shared_from_this();
    if (bundleName_.empty()) {
        Log::Warning("asset bundle download refused: the URL names no valid bundle: " + url());
        FinishWithoutTransfer(WebRequestResult::DataProcessingError, "Invalid asset bundle URL: " + url());
        return shared_from_this();
    }
    auto& cache = Engine::Current().Get<AssetBundleCache>();
    if (auto bytes = cache.ReadCached(bundleName_, version_, crc_)) {
        std::string error;
        bundle_ = AssetBundle::FromBytes(bundleName_, *bytes, &error);
        if (bundle_) {
            // Set before finishing, because Run uses the flag to skip the checks of downloaded
            // data, of which there is none.
            fromCache_ = true;
            ++cache.servedFromCache_;
            cache.MarkAsUsed(url(), version_);
            FinishWithoutTransfer(WebRequestResult::Success, "");
            return shared_from_this();
        }
        Log::Warning("cached asset bundle " + bundleName_ + " cannot be read (" + error + "): downloaded again");
        // The bytes matched their recorded CRC yet do not parse, so the folder is dropped before
        // the transfer below fetches them again.
        cache.RemoveInside(cache.VersionFolder(bundleName_, version_));
    }
    return WebRequest::Send();
}

bool AssetBundleDownload::Run() {
    if (fromCache_) return bundle_ != nullptr;
    if (result() != WebRequestResult::Success) return false;
    std::string bytes = TakeDownloadedData();
    uint32_t actual = AssetBundle::Crc32(bytes);
    // A crc_ of 0 means the caller gave none, and the check is skipped.
    if (crc_ != 0 && actual != crc_) {
        SetOutcome(WebRequestResult::DataProcessingError,
                   "CRC Mismatch. Provided " + std::to_string(crc_) + ", calculated " + std::to_string(actual) +
                       " from data. Will not load AssetBundle '" + bundleName_ + "'");
        return false;
    }
    std::string error;
    // Parsing comes before storing, so bytes that are no bundle are not stored. A failed store
    // only logs, since the bundle is already in memory.
    auto bundle = AssetBundle::FromBytes(bundleName_, bytes, &error);
    if (!bundle) {
        SetOutcome(WebRequestResult::DataProcessingError, bundleName_ + " is not a valid asset bundle: " + error);
        return false;
    }
    auto& cache = Engine::Current().Get<AssetBundleCache>();
    if (!cache.Store(bundleName_, version_, url(), bytes))
        Log::Warning("asset bundle " + bundleName_ + " could not be stored in the cache");
    bundle_ = std::move(bundle);
    return true;
}

// ---- AssetBundleCache

std::string AssetBundleCache::Root() {
    // The path is worked out on the first call, but the folder is looked for on each one, so it
    // comes back if deleted in between. The path is returned even when the folder cannot be made.
    if (root_.empty()) root_ = engine_.Get<DataFolder>().Path() + "/" + FolderName;
    fs::path p(root_);
    std::error_code ec;
    if (p.has_parent_path() && !fs::exists(p.parent_path(), ec)) fs::create_directories(p.parent_path(), ec);
    if (!MakeFolder(p)) Log::Warning("the asset-bundle cache folder cannot be made: " + root_);
    return root_;
}

std::vector<std::string> AssetBundleCache::GetAllCachePaths() {
    std::string r = Root();
    if (r.empty() || r.back() != '/') r += '/';
    return {r};
}

bool AssetBundleCache::IsValidBundleName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 is spelled out so that the NUL belongs to the searched set; a plain literal
    // would end before it.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// The name is the last path segment, unescaped: /packs/menu%20a?v=2 gives "menu a". A path ending
// in "/" has an empty last segment and gives nothing.
std::optional<std::string> AssetBundleCache::BundleNameFromUrl(std::string_view url) {
    if (url.find('\\') != std::string_view::npos) return std::nullopt;
    std::string_view path = url;
    if (auto scheme = url.find("://"); scheme != std::string_view::npos) {
        auto slash = url.find('/', scheme + 3);
        path = slash == std::string_view::npos ? std::string_view() : url.substr(slash);
    }
    path = path.substr(0, std::min(path.find('?'), path.find('#')));
    std::string last;
    size_t at = 0;
    while (at <= path.size()) {
        size_t end = std::min(path.find('/', at), path.size());
        // Split first, unescape after: an escaped slash then cannot add segments, and escaped dots
        // are still caught. In the last segment such a slash is refused by IsValidBundleName.
        std::string segment = UriUnescapeDataString(path.substr(at, end - at));
        if (segment == "." || segment == ".." || segment.find('\\') != std::string::npos ||
            segment.find('\0') != std::string::npos)
            return std::nullopt;
        last = std::move(segment);
        at = end + 1;
    }
    if (!IsValidBundleName(last)) return std::nullopt;
    return last;
}

std::string AssetBundleCache::VersionFolder(const std::string& name, uint32_t version) {
    return Root() + "/" + name + "/" + std::to_string(version);
}

std::vector<uint32_t> AssetBundleCache::GetCachedVersions(std::string_view name) {
    std::vector<uint32_t> out;
    if (!IsValidBundleName(name)) {
        Log::Warning("not a bundle name: " + std::string(name));
        return out;
    }
    fs::path folder = fs::path(Root()) / std::string(name);
    std::error_code ec;
    // A link is passed over, so versions are not read from a folder elsewhere.
    if (fs::is_symlink(fs::symlink_status(folder, ec)) || !fs::is_directory(folder, ec)) return out;
    for (auto& entry : fs::directory_iterator(folder, ec)) {
        auto v = ParseVersion(entry.path().filename().string());
        if (!v || !entry.is_directory(ec) || entry.is_symlink(ec)) continue;
        if (fs::is_regular_file(entry.path() / BundleFileName, ec)) out.push_back(*v);
    }
    // Directory order is unspecified. The sort is by number, so 2 comes before 10.
    std::sort(out.begin(), out.end());
    return out;
}

bool AssetBundleCache::IsVersionCached(std::string_view name, uint32_t version) {
    auto versions = GetCachedVersions(name);
    return std::find(versions.begin(), versions.end(), version) != versions.end();
}

std::optional<CachedBundleInfo> AssetBundleCache::GetCachedInfo(std::string_view name, uint32_t version) {
    if (!IsVersionCached(name, version)) return std::nullopt;
    std::string folder = VersionFolder(std::string(name), version);
    auto text = AtomicFile::Read(folder + "/" + InfoFileName);
    if (!text) return std::nullopt;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    CachedBundleInfo info;
    // Name and version come from the arguments, that is from the folder, and not from the file's
    // text.
    info.name = std::string(name);
    info.version = version;
    info.url = j.value("url", "");
    info.crc = j.value("crc", 0u);
    info.size = j.value("size", uint64_t{0});
    info.cachedAt = DateTime::ParseIso(j.value("cached_at", "")).value_or(DateTime());
    info.lastUsed = DateTime::ParseIso(j.value("last_used", "")).value_or(DateTime());
    return info;
}

bool AssetBundleCache::WriteInfo(const std::string& folder, const CachedBundleInfo& info) {
    nlohmann::ordered_json j = {{"url", info.url},
                                {"version", info.version},
                                {"crc", info.crc},
                                {"size", info.size},
                                {"cached_at", info.cachedAt.ToIsoString()},
                                {"last_used", info.lastUsed.ToIsoString()}};
    std::string error;
    if (AtomicFile::Write(folder + "/" + InfoFileName, j.dump(), 0600, &error)) return true;
    Log::Warning("asset-bundle cache: " + error);
    return false;
}

bool AssetBundleCache::MarkAsUsed(std::string_view url, uint32_t version) {
    auto name = BundleNameFromUrl(url);
    if (!name) return false;
    auto info = GetCachedInfo(*name, version);
    if (!info) return false;
    info->lastUsed = engine_.Now();
    return WriteInfo(VersionFolder(*name, version), *info);
}

std::optional<std::string> AssetBundleCache::ReadCached(const std::string& name, uint32_t version,
                                                        uint32_t expectedCrc) {
    auto info = GetCachedInfo(name, version);
    if (!info) {
        // A version folder without a readable description cannot be checked: start it anew.
        if (IsVersionCached(name, version)) RemoveInside(VersionFolder(name, version));
        return std::nullopt;
    }
    std::string folder = VersionFolder(name, version);
    auto bytes = AtomicFile::Read(folder + "/" + BundleFileName);
    if (!bytes) return std::nullopt;
    uint32_t actual = AssetBundle::Crc32(*bytes);
    // This compares the file with its own description; the test further down compares it with what
    // the caller expects, where 0 accepts any content.
    if (actual != info->crc || bytes->size() != info->size) {
        Log::Warning("cached asset bundle " + name + " is damaged: downloaded again");
        RemoveInside(folder);
        return std::nullopt;
    }
    if (expectedCrc != 0 && actual != expectedCrc) {
        Log::Warning("cached asset bundle " + name + " is not the expected one: downloaded again");
        RemoveInside(folder);
        return std::nullopt;
    }
    return bytes;
}

bool AssetBundleCache::Store(const std::string& name, uint32_t version, const std::string& url,
                             std::string_view bytes) {
    if (!IsValidBundleName(name)) return false;
    std::error_code ec;
    fs::path root = fs::canonical(Root(), ec);
    if (ec) return false;
    fs::path nameFolder = root / name;
    fs::path versionFolder = nameFolder / std::to_string(version);
    if (!MakeFolder(nameFolder) || !MakeFolder(versionFolder)) return false;
    // The check follows the making of the folders, since links can only be resolved on what
    // exists, and the writes use the resolved path.
    fs::path resolved = fs::canonical(versionFolder, ec);
    if (ec || !StrictlyInside(resolved, root)) {
        Log::Warning("asset-bundle cache: refused to write outside the cache: " + versionFolder.string());
        return false;
    }
    std::string error;
    // The bundle goes in before its description. If the second write does not happen, ReadCached
    // finds a version with no description, or one whose CRC no longer fits, and removes it.
    if (!AtomicFile::Write((resolved / BundleFileName).string(), bytes, 0600, &error)) {
        Log::Warning("asset-bundle cache: " + error);
        return false;
    }
    CachedBundleInfo info;
    info.name = name;
    info.version = version;
    info.url = url;
    // Computed from the bytes, as the caller's expected CRC may be 0.
    info.crc = AssetBundle::Crc32(bytes);
    info.size = bytes.size();
    info.cachedAt = info.lastUsed = engine_.Now();
    return WriteInfo(resolved.string(), info);
}

// Deletes a file or folder below the cache folder. A path that does not exist counts as removed;
// the cache folder itself is refused, since its parent is outside.
bool AssetBundleCache::RemoveInside(const std::string& path) {
    std::error_code ec;
    fs::path root = fs::canonical(Root(), ec);
    if (ec) return false;
    fs::path p = fs::path(path).lexically_normal();
    if (p.filename().empty()) p = p.parent_path();  // a trailing "/"
    auto leaf = p.filename().string();
    if (leaf.empty() || leaf == "." || leaf == "..") return false;
    // The folder that holds the path must be the cache folder or lie inside it, links resolved; the
    // path itself is removed without following it, so a link is removed, not what it points to.
    fs::path parent = fs::weakly_canonical(p.parent_path().empty() ? fs::path(".") : p.parent_path(), ec);
    if (ec || !(parent == root || StrictlyInside(parent, root))) {
        Log::Warning("asset-bundle cache: refused to delete outside the cache: " + path);
        return false;
    }
    fs::remove_all(parent / leaf, ec);
    if (ec) {
        Log::Warning("asset-bundle cache: cannot delete " + path + ": " + ec.message());
        return false;
    }
    return true;
}

bool AssetBundleCache::ClearAllCachedVersions(std::string_view name) {
    if (!IsValidBundleName(name)) {
        Log::Warning("not a bundle name: " + std::string(name));
        return false;
    }
    return RemoveInside(Root() + "/" + std::string(name));
}

bool AssetBundleCache::ClearCache() {
    std::error_code ec;
    bool ok = true;
    std::vector<fs::path> children;
    // Collected first, because changing a folder while iterating over it may or may not show in
    // the iterator.
    for (auto& entry : fs::directory_iterator(Root(), ec)) children.push_back(entry.path());
    // The call stands left of &&, so one failure does not stop the remaining removals.
    for (auto& child : children) ok = RemoveInside(child.string()) && ok;
    return ok && !ec;
}

// RemoveInside sets the bounds: a path that leads outside the cache is refused and gives false.
bool AssetBundleCache::DeleteCacheFolder(std::string_view path) { return RemoveInside(std::string(path)); }

}  // namespace engine
