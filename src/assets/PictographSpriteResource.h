#pragma once
#include <memory>
#include <string>

#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace game {

// The pictographs that rich-text labels place inline as an asset: a bundle entry of the type "json"
// (or a built-in resource "<path>.json"), {"glyphs": [{"tag", "sprite"}]}: each glyph's tag, the name
// a label's sprite tag uses, and the sprite it shows. Load it with Asset::LoadAsync<PictographSpriteResource>.
class PictographSpriteResource : public engine::DataAsset {
public:
    bool FromJson(const nlohmann::json& json, std::string& error) override;

    // The inline-sprite set, named after the asset: one sprite per glyph, named by its tag.
    std::shared_ptr<engine::SpriteAsset> GetSpriteAsset();

private:
    std::shared_ptr<engine::SpriteAsset> spriteAsset;
};

}  // namespace game
