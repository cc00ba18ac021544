/*
 * Adapts the typed loads of Asset to the interface of the after-title preparation, which deals in
 * plain objects and sprite sets. It keeps no state: the loaders and their counts stay in Asset,
 * shared with every other user of the same URI.
 */
#include "assets/AfterTitleAssetLibrary.h"

#include "assets/Asset.h"
#include "assets/PictographSpriteResource.h"
#include "framework/AudioRequest.h"

namespace game {

void AfterTitleAssetLibrary::Install() {
    MainSceneServices::Installed().Assets = std::make_shared<AfterTitleAssetLibrary>();
}

void AfterTitleAssetLibrary::LoadAsync(const std::string& uri, std::function<void(engine::Object* asset)> onLoaded) {
    Asset::LoadAsync<AudioRequestGroup>(uri, [onLoaded = std::move(onLoaded)](AudioRequestGroup* group) {
        if (onLoaded) onLoaded(group);
    });
}

void AfterTitleAssetLibrary::LoadSpriteAssetAsync(
    const std::string& uri, std::function<void(std::shared_ptr<engine::SpriteAsset> asset)> onLoaded) {
    // A load that found nothing arrives as a null set and is passed on as null, so the caller
    // still hears of its end.
    Asset::LoadAsync<PictographSpriteResource>(uri, [onLoaded = std::move(onLoaded)](PictographSpriteResource* set) {
        if (onLoaded) onLoaded(set ? set->GetSpriteAsset() : nullptr);
    });
}

bool AfterTitleAssetLibrary::IsLoading() const { return Asset::IsLoading(); }

void AfterTitleAssetLibrary::Unload(const std::string& uri) { Asset::Unload(uri); }

}  // namespace game
