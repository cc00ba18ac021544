#include "battle/scene/BattleAssetPreloader.h"

namespace game {

void BattleAssetPreloader::Store(const std::string& assetURI, const std::string& realAssetURI, engine::Object* asset) {
    BattleAsset entry;
    entry.RealAssetURI = realAssetURI.empty() ? assetURI : realAssetURI;
    entry.Object = asset;
    auto* object = dynamic_cast<engine::GameObject*>(asset);
    entry.NeedUnload = !asset || !(object && object->IsTemplate());
    loadedAssets[assetURI] = std::move(entry);
}

const BattleAssetPreloader::BattleAsset* BattleAssetPreloader::Find(const std::string& assetURI) const {
    auto it = loadedAssets.find(assetURI);
    return it == loadedAssets.end() ? nullptr : &it->second;
}

void BattleAssetPreloader::UnloadAssets() { loadedAssets.clear(); }

}  // namespace game
