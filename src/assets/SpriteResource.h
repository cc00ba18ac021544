#pragma once
#include <memory>
#include <string>

#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace game {

// A sprite as an asset: a built-in resource "<path>.json" or a bundle entry of the type "sprite",
// both {"width", "height", "pivot_x", "pivot_y"} (pixels, and the pivot as a fraction of the size;
// the pivot defaults to the centre). Load it with Asset::LoadSync<SpriteResource> or LoadAsync.
class SpriteResource : public engine::DataAsset {
public:
    bool FromJson(const nlohmann::json& json, std::string& error) override;

    // The sprite, named after the asset.
    std::shared_ptr<engine::Sprite> GetSprite();

private:
    std::shared_ptr<engine::Sprite> sprite;
};

}  // namespace game
