#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"

namespace engine {

// The asset-bundle container: what the content host serves and the bundle cache stores.
//
//   bytes 0..3   the magic "LBB1"
//   bytes 4..7   N, the length of the index, unsigned 32-bit little-endian
//   next N bytes the index: a compact JSON array of {"name", "type", "offset", "size"}, one per
//                entry, in order; names are unique and not empty
//   the rest     the entries' bytes, back to back; "offset" counts from the first byte after the
//                index
//
// A bundle's CRC is the CRC-32 (zlib) of the whole file. The entry types of the game's content are
// "skeleton", "text", "sprite", "atlas", "material", "template", "audio_request", "audio_group" and
// "json"; the engine reads every entry as bytes and leaves their meaning to the asset readers.
// tools/testserver/bundlepack writes the format.
struct AssetBundleEntry {
    std::string name;
    std::string type;
    std::string data;
};

// Makes assets of one kind out of bundle entries. TextAsset (the entry's bytes) and the DataAsset
// kinds (DataAsset::FromJson over the entry's JSON) need no reader; other kinds are registered by
// the code that knows them. A reader answers null, with a reason, for an entry it cannot read.
class BundleAssetReaders {
public:
    template <class T>
    using Reader = std::function<std::unique_ptr<T>(const AssetBundleEntry& entry, std::string& error)>;
    // Object templates: the reader builds a template with GameObject::CreateTemplate and returns its
    // root; the engine keeps it like every template.
    using TemplateReader = std::function<GameObject*(const AssetBundleEntry& entry, std::string& error)>;

    static BundleAssetReaders& Instance();

    template <class T>
    void Register(Reader<T> reader) {
        static_assert(std::is_base_of_v<Object, T> && !std::is_base_of_v<GameObject, T> &&
                          !std::is_base_of_v<Component, T>,
                      "templates and their components come from the template reader");
        readers_[std::type_index(typeid(T))] = [reader = std::move(reader)](const AssetBundleEntry& e,
                                                                            std::string& error) {
            return std::unique_ptr<Object>(reader(e, error));
        };
    }
    void RegisterTemplates(TemplateReader reader) { templateReader_ = std::move(reader); }
    void Unregister(std::type_index type) { readers_.erase(type); }
    void UnregisterTemplates() { templateReader_ = nullptr; }

    using AnyReader = std::function<std::unique_ptr<Object>(const AssetBundleEntry&, std::string&)>;
    const AnyReader* Find(std::type_index type) const;
    const TemplateReader* FindTemplates() const { return templateReader_ ? &templateReader_ : nullptr; }

private:
    std::map<std::type_index, AnyReader> readers_;
    TemplateReader templateReader_;
};

class AssetBundle;

// An asset load from a bundle that finishes on a later frame; asset() is the asset, null when the
// bundle has no entry of that name, the entry cannot be read as the kind asked for, or the bundle
// was unloaded first.
class BundleAssetRequest : public AsyncOperation {
public:
    BundleAssetRequest(std::string assetName, std::function<Object*()> load)
        : assetName_(std::move(assetName)), load_(std::move(load)) {}
    const std::string& assetName() const { return assetName_; }
    Object* asset() const { return asset_.Get(); }
    template <class T>
    T* GetAsset() const {
        return dynamic_cast<T*>(asset());
    }

protected:
    bool Run() override;

private:
    std::string assetName_;
    std::function<Object*()> load_;
    Ref<Object> asset_;
};

// A loaded bundle: its entries, and the assets made from them. Each asset is made once per kind and
// given to every load of it. Unload(false) lets the assets already made outlive the bundle (the
// engine keeps them until it ends); Unload(true) destroys them too.
class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    static constexpr std::string_view Magic = "LBB1";

    // Reads a container; null, with the reason, when the bytes are not one.
    static std::shared_ptr<AssetBundle> FromBytes(std::string name, std::string_view bytes, std::string* error = nullptr);
    // The container of the entries, in their order.
    static std::string Pack(const std::vector<AssetBundleEntry>& entries);
    static uint32_t Crc32(std::string_view bytes);

    AssetBundle(std::string name, std::vector<AssetBundleEntry> entries);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<AssetBundleEntry>& entries() const { return entries_; }
    const AssetBundleEntry* FindEntry(std::string_view assetName) const;
    bool Contains(std::string_view assetName) const { return FindEntry(assetName) != nullptr; }
    std::vector<std::string> GetAllAssetNames() const;

    template <class T>
    T* LoadAsset(std::string_view assetName) {
        return static_cast<T*>(LoadOfKind(assetName, KindOf<T>()));
    }
    // Loads on a later frame (`frames` on, at least 1).
    template <class T>
    std::shared_ptr<BundleAssetRequest> LoadAssetAsync(std::string_view assetName, int frames = 1) {
        std::weak_ptr<AssetBundle> self = weak_from_this();
        auto request = std::make_shared<BundleAssetRequest>(
            std::string(assetName), [self, name = std::string(assetName)]() -> Object* {
                auto bundle = self.lock();
                return bundle ? bundle->LoadAsset<T>(name) : nullptr;
            });
        return Engine::Current().Get<AsyncOperations>().Start(request, frames);
    }

    void Unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const { return unloaded_; }

    // An asset made from an entry: owned by the bundle, or a template that the engine keeps.
    struct LoadedAsset {
        std::unique_ptr<Object> owned;
        Ref<GameObject> templ;
        Object* Get() const { return owned ? owned.get() : static_cast<Object*>(templ.Get()); }
    };
    // Where the assets of unloaded bundles live on: the engine's (AssetBundleCache), gone with it.
    using AssetKeeper = std::vector<LoadedAsset>;

private:
    struct Kind {
        std::type_index type;
        bool (*isA)(Object*);
        // Makes the asset from an entry (a template's root for component kinds).
        std::function<LoadedAsset(const AssetBundleEntry&, std::string&)> make;
        // For component kinds: the component on the template's root.
        Object* (*pick)(Object*) = nullptr;
    };

    template <class T>
    static Kind KindOf();
    static LoadedAsset MakeTemplate(const AssetBundleEntry& entry, std::string& error);
    static LoadedAsset MakeRegistered(std::type_index type, const AssetBundleEntry& entry, std::string& error);
    Object* LoadOfKind(std::string_view assetName, const Kind& kind);

    std::string name_;
    std::vector<AssetBundleEntry> entries_;
    std::map<std::pair<std::string, std::type_index>, LoadedAsset> assets_;
    std::weak_ptr<AssetKeeper> keeper_;
    bool unloaded_ = false;
};

template <class T>
AssetBundle::Kind AssetBundle::KindOf() {
    auto isA = [](Object* o) { return dynamic_cast<T*>(o) != nullptr; };
    if constexpr (std::is_same_v<T, GameObject>) {
        return {std::type_index(typeid(GameObject)), isA, &MakeTemplate};
    } else if constexpr (std::is_base_of_v<Component, T>) {
        auto pick = [](Object* o) -> Object* {
            auto* g = dynamic_cast<GameObject*>(o);
            return g ? g->GetComponent<T>() : nullptr;
        };
        return {std::type_index(typeid(GameObject)), [](Object* o) { return dynamic_cast<GameObject*>(o) != nullptr; },
                &MakeTemplate, pick};
    } else {
        static_assert(std::is_base_of_v<Object, T>, "assets are engine objects");
        return {std::type_index(typeid(T)), isA, [](const AssetBundleEntry& e, std::string& error) -> LoadedAsset {
                    if (BundleAssetReaders::Instance().Find(std::type_index(typeid(T))))
                        return MakeRegistered(std::type_index(typeid(T)), e, error);
                    if constexpr (std::is_same_v<T, TextAsset>) {
                        auto text = std::make_unique<TextAsset>();
                        text->name = e.name;
                        text->text = e.data;
                        return {std::move(text), {}};
                    } else if constexpr (std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T>) {
                        auto json = nlohmann::json::parse(e.data, nullptr, false);
                        if (json.is_discarded()) {
                            error = "the entry is not JSON";
                            return {};
                        }
                        auto asset = std::make_unique<T>();
                        asset->name = e.name;
                        if (!asset->FromJson(json, error)) return {};
                        return {std::move(asset), {}};
                    } else {
                        error = std::string("no reader of this kind of asset: ") + typeid(T).name();
                        return {};
                    }
                }};
    }
}

}  // namespace engine
