#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SpriteAtlas.h"
#include "engine/Task.h"

namespace game {

class BattleSceneSettings;

// The battle's assets, loaded before it begins into one table keyed by asset URI, so that the
// director, the soldier manager, the HUD and the result screens take them synchronously while it
// runs. PreloadAssets starts every load at once through the asset library and waits once, until the
// library has nothing loading; it also registers the battle's sound groups with the sound player and
// answers the engine's late request for the stage background's atlas. UnloadAssets, once when the
// scene goes away, gives back every reference the battle took: an address requested by several
// settings (two enemies of one skeleton) was loaded, and is released, once per request.
//
// Assets are engine objects (object templates, data assets), held by handle; those that carry
// shared data (skeleton data, sprites, atlases) also hold it by value.
class BattleAssetPreloader {
public:
    struct BattleAsset {
        std::string RealAssetURI;              // the URI actually loaded, which may differ from the key
        engine::Ref<engine::Object> Object;    // an engine object, or null
        std::any Value;                        // the shared data it carries, or empty
        bool NeedUnload = true;                // the asset is none or not an object template

        bool Empty() const { return !Object && !Value.has_value(); }
    };

    // The sound groups of a battle and the keys they register.
    static constexpr const char* BuiltinBattleBGM = "resources:///AudioRequestGroups/BuiltinBGM/BattleBGM";
    static constexpr const char* BuiltinBattleSE = "resources:///AudioRequestGroups/BuiltinSE/BattleSE";
    static constexpr const char* AssetBundleBattleBGM = "assetbundle:///AudioRequestGroups/AssetBundleBGM/BattleBGM";
    static constexpr const char* AssetBundleBattleSE = "assetbundle:///AudioRequestGroups/AssetBundleSE/BattleSE";
    static constexpr const char* GroupKeys[] = {"BuiltinBattleBGM", "BuiltinBattleSE", "AssetBundleBattleBGM",
                                                "AssetBundleBattleSE"};

    // An empty table without settings: filled by Store (the headless runner, tests).
    BattleAssetPreloader() = default;
    explicit BattleAssetPreloader(std::shared_ptr<BattleSceneSettings> settings);
    virtual ~BattleAssetPreloader();
    BattleAssetPreloader(const BattleAssetPreloader&) = delete;
    BattleAssetPreloader& operator=(const BattleAssetPreloader&) = delete;

    // Ends when every asset of the battle has arrived.
    virtual engine::Task<> PreloadAssets();
    // Once, when the scene goes away: the atlas handler off, every reference taken released, the
    // table emptied, the battle's sound groups removed from the sound player.
    virtual void UnloadAssets();

    // Loads realAssetURI (the key when empty) through the asset library and stores what arrives
    // under the key, replacing an earlier entry; until it arrives the key holds an empty entry.
    template <class T>
    void LoadAsync(const std::string& assetURI, const std::string& realAssetURI = "");

    // The engine's late request for a sprite atlas: the stage background's atlas (tag
    // "BG_<id>_Atlas") is loaded and handed to the callback; other tags are left to other handlers.
    void RequestBackgroundAtlas(const std::string& tag, const engine::SpriteAtlasManager::AtlasCallback& callback);

    // Stores an arrived asset under the key, replacing an earlier entry of that key (the real URI
    // is the key when empty).
    void Store(const std::string& assetURI, const std::string& realAssetURI, engine::Object* asset, std::any value = {});
    template <class T>
    void Store(const std::string& assetURI, const std::string& realAssetURI, std::shared_ptr<T> value) {
        std::any shared;
        if (value) shared = std::shared_ptr<const T>(std::move(value));
        Store(assetURI, realAssetURI, nullptr, std::move(shared));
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

    // Whether the key was requested or stored (also when its load gave nothing).
    bool Contains(const std::string& assetURI) const { return Find(assetURI) != nullptr; }
    const BattleAsset* Find(const std::string& assetURI) const;
    const std::map<std::string, BattleAsset>& LoadedAssets() const { return loadedAssets; }
    // The keys in the order their loads were started.
    const std::vector<std::string>& RequestedAssetURIs() const { return requestedAssetURIs; }
    // One real URI per reference taken in the asset library and not yet given back.
    const std::vector<std::string>& TakenReferences() const { return takenReferences; }
    const std::shared_ptr<BattleSceneSettings>& Settings() const { return settings; }

protected:
    // Loads a sound group and adds it to the sound player as soon as it arrives.
    void LoadSoundGroup(const char* groupAssetURI);
    // Gives back the references taken for the sound groups (their requests stay in the sound player).
    void ReleaseSoundGroups();
    // Waits while the asset library loads anything.
    static engine::Task<> WaitWhileLoading();

    std::shared_ptr<BattleSceneSettings> settings;

private:
    // Starts one load with the asset library and counts the reference it took.
    template <class T>
    void StartLoad(const std::string& realAssetURI, std::function<void(T*)> arrived);
    void CountReference(const std::string& realAssetURI, int before);
    static int ReferenceCountOf(const std::string& uri);
    void RegisterAtlasHandler();
    void RemoveAtlasHandler();

    std::map<std::string, BattleAsset> loadedAssets;
    std::vector<std::string> requestedAssetURIs;
    std::vector<std::string> takenReferences;
    std::vector<std::string> soundGroupURIs;
    int atlasHandler = 0;
    bool hasAtlasHandler = false;
    // Read by the callbacks of loads still under way, which store nothing once the table is gone.
    std::shared_ptr<BattleAssetPreloader*> self = std::make_shared<BattleAssetPreloader*>(this);
};

// The shared data an asset carries, for the table's by-value reads.
std::any SharedValueOf(engine::Object* asset);

}  // namespace game

#include "assets/Asset.h"

namespace game {

template <class T>
void BattleAssetPreloader::StartLoad(const std::string& realAssetURI, std::function<void(T*)> arrived) {
    int before = ReferenceCountOf(realAssetURI);
    Asset::LoadAsync<T>(realAssetURI, std::move(arrived));
    CountReference(realAssetURI, before);
}

template <class T>
void BattleAssetPreloader::LoadAsync(const std::string& assetURI, const std::string& realAssetURI) {
    std::string real = realAssetURI.empty() ? assetURI : realAssetURI;
    requestedAssetURIs.push_back(assetURI);
    if (!Contains(assetURI)) Store(assetURI, real, nullptr);
    std::weak_ptr<BattleAssetPreloader*> table = self;
    StartLoad<T>(real, [table, assetURI, real](T* asset) {
        auto alive = table.lock();
        if (!alive || !*alive) return;
        (*alive)->Store(assetURI, real, asset, SharedValueOf(asset));
    });
}

}  // namespace game
