/*
 * Packs, reads and checksums the bundle container and turns its entries into engine objects on
 * request. FromBytes checks the whole index before a bundle exists, so the load path can take the
 * entries as they are. Loads end in LoadOfKind, which makes an asset through the kind's maker,
 * caches it by name and type, and hands the same object to later loads. Unload closes the bundle
 * for loading and either destroys the made assets or passes them to the engine's keeper; the
 * destructor does the latter.
 */
#include "engine/AssetBundle.h"

#include <zlib.h>

#include <set>

#include "engine/AssetBundleCache.h"
#include "engine/Log.h"

namespace engine {

// ---- BundleAssetReaders

BundleAssetReaders& BundleAssetReaders::Instance() {
    static BundleAssetReaders readers;
    return readers;
}

const BundleAssetReaders::AnyReader* BundleAssetReaders::Find(std::type_index type) const {
    auto it = readers_.find(type);
    return it == readers_.end() ? nullptr : &it->second;
}

// ---- BundleAssetRequest

bool BundleAssetRequest::Run() {
    Object* o = load_ ? load_() : nullptr;
    asset_ = Ref<Object>(o);
    return o != nullptr;
}

// ---- the container

uint32_t AssetBundle::Crc32(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes lengths as uInt: feed large inputs in parts.
    size_t at = 0;
    while (at < bytes.size()) {
        // 2.5 GiB goes in as parts of 1, 1 and 0.5 GiB; passing the running value back in gives
        // the same CRC as one pass.
        size_t n = std::min<size_t>(bytes.size() - at, 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + at), static_cast<uInt>(n));
        at += n;
    }
    return static_cast<uint32_t>(crc);
}

std::string AssetBundle::Pack(const std::vector<AssetBundleEntry>& entries) {
    nlohmann::ordered_json index = nlohmann::ordered_json::array();
    std::string data;
    for (auto& e : entries) {
        // The offset is taken before the bytes are appended: entries of 3 and 5 bytes get offsets
        // 0 and 3.
        index.push_back({{"name", e.name}, {"type", e.type}, {"offset", data.size()}, {"size", e.data.size()}});
        data += e.data;
    }
    std::string text = index.dump();
    std::string out(Magic);
    auto n = static_cast<uint32_t>(text.size());
    // Lowest byte first, whatever the machine's order: 300 (0x12C) is written as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
    return out + text + data;
}

std::shared_ptr<AssetBundle> AssetBundle::FromBytes(std::string name, std::string_view bytes, std::string* error) {
    auto fail = [&](std::string reason) -> std::shared_ptr<AssetBundle> {
        if (error) *error = std::move(reason);
        return nullptr;
    };
    // The size test comes first: it keeps the header reads in range and the subtraction of 8 below
    // from wrapping.
    if (bytes.size() < 8 || bytes.substr(0, 4) != Magic) return fail("no bundle header");
    uint32_t n = 0;
    // Without the step through unsigned char, a byte such as 0x80 could be sign-extended and set
    // the bits above it.
    for (int i = 0; i < 4; ++i) n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[4 + i])) << (8 * i);
    if (n > bytes.size() - 8) return fail("the index runs past the end");
    auto index = nlohmann::json::parse(bytes.substr(8, n), nullptr, false);
    if (index.is_discarded() || !index.is_array()) return fail("the index is not a JSON array");
    std::string_view data = bytes.substr(8 + static_cast<size_t>(n));
    std::vector<AssetBundleEntry> entries;
    std::set<std::string> names;
    for (auto& item : index) {
        if (!item.is_object()) return fail("an index entry is not an object");
        auto name_ = item.find("name");
        auto type = item.find("type");
        auto offset = item.find("offset");
        auto size = item.find("size");
        // Only unsigned numbers pass, so a negative or fractional offset is refused here instead
        // of being converted below.
        if (name_ == item.end() || !name_->is_string() || type == item.end() || !type->is_string() ||
            offset == item.end() || !offset->is_number_unsigned() || size == item.end() ||
            !size->is_number_unsigned())
            return fail("an index entry lacks its name, type, offset or size");
        auto entryName = name_->get<std::string>();
        auto at = offset->get<uint64_t>();
        auto length = size->get<uint64_t>();
        if (entryName.empty() || !names.insert(entryName).second) return fail("an entry name is empty or twice");
        // Written without at + length, which could wrap. With 100 data bytes, offset 90 and size
        // 20 fail since 20 > 10, while offset 100 and size 0 pass as an empty entry.
        if (at > data.size() || length > data.size() - at) return fail("entry " + entryName + " runs past the end");
        entries.push_back({entryName, type->get<std::string>(), std::string(data.substr(at, length))});
    }
    return std::make_shared<AssetBundle>(std::move(name), std::move(entries));
}

// ---- AssetBundle

AssetBundle::AssetBundle(std::string name, std::vector<AssetBundleEntry> entries)
    : name_(std::move(name)), entries_(std::move(entries)) {}

AssetBundle::~AssetBundle() {
    if (!unloaded_) Unload(false);
}

// The pointer stays valid for the bundle's life, as entries_ is not changed after construction,
// not even by Unload.
const AssetBundleEntry* AssetBundle::FindEntry(std::string_view assetName) const {
    for (auto& e : entries_)
        if (e.name == assetName) return &e;
    return nullptr;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e.name);
    return out;
}

AssetBundle::LoadedAsset AssetBundle::MakeTemplate(const AssetBundleEntry& entry, std::string& error) {
    auto* reader = BundleAssetReaders::Instance().FindTemplates();
    if (!reader) {
        error = "no reader of object templates";
        return {};
    }
    GameObject* g = (*reader)(entry, error);
    if (!g) return {};
    if (!g->IsTemplate()) {
        error = "the template reader made an object that is not a template";
        return {};
    }
    // Only a Ref is held, so dropping this value does not destroy the template; LoadOfKind and
    // Unload do that explicitly.
    return {nullptr, Ref<GameObject>(g)};
}

AssetBundle::LoadedAsset AssetBundle::MakeRegistered(std::type_index type, const AssetBundleEntry& entry,
                                                     std::string& error) {
    auto* reader = BundleAssetReaders::Instance().Find(type);
    if (!reader) return {};
    auto asset = (*reader)(entry, error);
    if (asset && asset->name.empty()) asset->name = entry.name;
    return {std::move(asset), {}};
}

Object* AssetBundle::LoadOfKind(std::string_view assetName, const Kind& kind) {
    if (unloaded_) {
        Log::Warning("asset bundle " + name_ + " is unloaded: " + std::string(assetName) + " cannot be loaded");
        return nullptr;
    }
    // Component kinds carry GameObject's type, so loading a template and loading a component on it
    // share one cached object.
    auto key = std::make_pair(std::string(assetName), kind.type);
    auto it = assets_.find(key);
    // Failures are not cached, and a template whose Ref has gone null is made again.
    if (it == assets_.end() || !it->second.Get()) {
        const AssetBundleEntry* entry = FindEntry(assetName);
        if (!entry) {
            Log::Warning("asset bundle " + name_ + " has no asset " + std::string(assetName));
            return nullptr;
        }
        std::string error;
        LoadedAsset made;
        try {
            made = kind.make(*entry, error);
        } catch (const std::exception& ex) {
            error = ex.what();
        }
        // A rejected owned asset goes with `made`, but a template has to be destroyed by hand.
        if (!made.Get() || !kind.isA(made.Get())) {
            Log::Warning("asset " + std::string(assetName) + " of bundle " + name_ + " cannot be read" +
                         (error.empty() ? std::string() : ": " + error));
            if (made.templ) DestroyImmediate(made.templ.Get());
            return nullptr;
        }
        // Assigning matters when the key still holds a dead template: a plain insert would keep
        // it.
        it = assets_.insert_or_assign(key, std::move(made)).first;
        // Held weakly, so that an Unload run after the engine has ended finds no keeper rather
        // than a dangling one.
        if (keeper_.expired() && Engine::HasCurrent()) keeper_ = Engine::Current().Get<AssetBundleCache>().Keeper();
    }
    Object* o = it->second.Get();
    return kind.pick ? kind.pick(o) : o;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloaded_) return;
    unloaded_ = true;
    auto assets = std::move(assets_);
    assets_.clear();
    if (unloadAllLoadedObjects) {
        for (auto& [key, asset] : assets)
            if (GameObject* t = asset.templ.Get()) DestroyImmediate(t);
        return;  // owned assets go with the map
    }
    // The assets already handed out stay usable: the engine keeps them from here on (when it has
    // ended, they end with the bundle).
    if (auto keeper = keeper_.lock())
        for (auto& [key, asset] : assets)
            if (asset.Get()) keeper->push_back(std::move(asset));
}

}  // namespace engine
