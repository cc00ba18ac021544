#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/MainSceneController.h"

namespace game {

// The asset library as the after-title preparation loads through it: the audio request groups of the
// bundles (LoadAsync) and the pictographs (LoadSpriteAssetAsync), each load taking one reference of
// its URI. Install() puts it into MainSceneServices::Installed().Assets.
class AfterTitleAssetLibrary : public AfterTitleAssets {
public:
    static void Install();

    // Loads the audio request group at the URI.
    void LoadAsync(const std::string& uri, std::function<void(engine::Object* asset)> onLoaded) override;
    void LoadSpriteAssetAsync(const std::string& uri,
                              std::function<void(std::shared_ptr<engine::SpriteAsset> asset)> onLoaded) override;
    bool IsLoading() const override;
    void Unload(const std::string& uri) override;
};

}  // namespace game
