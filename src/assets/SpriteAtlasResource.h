#pragma once
#include <memory>
#include <string>

#include "engine/Resources.h"
#include "engine/SpriteAtlas.h"

namespace game {

// A sprite atlas as an asset: a bundle entry of the type "atlas" (or a built-in resource
// "<path>.json"), {"texture", "sprites": [{"name", "x", "y", "width", "height"}]}: the texture's name
// and each sprite's rectangle in its pixels. Load it with Asset::LoadAsync<SpriteAtlasResource>.
class SpriteAtlasResource : public engine::DataAsset {
public:
    bool FromJson(const nlohmann::json& json, std::string& error) override;

    // The atlas, named after the asset; its sprites share one texture record of the texture's name.
    std::shared_ptr<engine::SpriteAtlas> GetAtlas();

private:
    std::shared_ptr<engine::SpriteAtlas> atlas;
};

}  // namespace game
