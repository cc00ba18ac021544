#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

// The battle's assets, loaded before it begins into one table keyed by asset URI, so that the
// battle takes them synchronously while it runs.
//
// Held here so far: the table and its reads. Assets are engine objects (object templates, data
// assets), held by handle, or plain shared data (skeleton data, sprites), held by value.
class BattleAssetPreloader {
public:
    struct BattleAsset {
        std::string RealAssetURI;              // the URI actually loaded, which may differ from the key
        engine::Ref<engine::Object> Object;    // an engine object, or null
        std::any Value;                        // plain shared data, or empty
        bool NeedUnload = true;                // the asset is none or not an object template

        bool Empty() const { return !Object && !Value.has_value(); }
    };

    BattleAssetPreloader() = default;
    virtual ~BattleAssetPreloader() = default;
    BattleAssetPreloader(const BattleAssetPreloader&) = delete;
    BattleAssetPreloader& operator=(const BattleAssetPreloader&) = delete;

    // Stores an arrived asset under the key, replacing an earlier entry of that key (the real URI
    // is the key when empty).
    void Store(const std::string& assetURI, const std::string& realAssetURI, engine::Object* asset);
    template <class T>
    void Store(const std::string& assetURI, const std::string& realAssetURI, std::shared_ptr<T> value) {
        BattleAsset entry;
        entry.RealAssetURI = realAssetURI.empty() ? assetURI : realAssetURI;
        if (value) entry.Value = std::shared_ptr<const T>(std::move(value));
        entry.NeedUnload = true;
        loadedAssets[assetURI] = std::move(entry);
    }

    // The asset under the key when it is a T: a pointer for engine objects, a shared pointer to
    // const data otherwise; none (null) when the key holds something else or nothing.
    template <class T>
    auto Get(const std::string& assetURI) const {
        const BattleAsset* entry = Find(assetURI);
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            return entry ? dynamic_cast<T*>(entry->Object.Get()) : static_cast<T*>(nullptr);
        } else {
            using Shared = std::shared_ptr<const T>;
            if (!entry) return Shared();
            const Shared* value = std::any_cast<Shared>(&entry->Value);
            return value ? *value : Shared();
        }
    }

    // Whether the key was stored (also when its load gave nothing).
    bool Contains(const std::string& assetURI) const { return Find(assetURI) != nullptr; }
    const BattleAsset* Find(const std::string& assetURI) const;
    const std::map<std::string, BattleAsset>& LoadedAssets() const { return loadedAssets; }

    // Once, when the scene goes away: the table is emptied.
    virtual void UnloadAssets();

private:
    std::map<std::string, BattleAsset> loadedAssets;
};

}  // namespace game
