/*
 * Turns a JSON glyph list into sprites named by tag, collected in a local set that replaces the
 * stored one only after the whole list has passed, so a rejected list leaves the earlier set
 * untouched.
 */
#include "assets/PictographSpriteResource.h"

namespace game {

bool PictographSpriteResource::FromJson(const nlohmann::json& json, std::string& error) {
    // For a non-object, end() is just a placeholder; the is_object test below short-circuits
    // before it could be dereferenced.
    auto glyphs = json.is_object() ? json.find("glyphs") : json.end();
    if (!json.is_object() || glyphs == json.end() || !glyphs->is_array()) {
        error = "a pictograph set has a list of glyphs";
        return false;
    }
    auto set = std::make_shared<engine::SpriteAsset>();
    for (const nlohmann::json& glyph : *glyphs) {
        auto tag = glyph.is_object() ? glyph.find("tag") : glyph.end();
        if (!glyph.is_object() || tag == glyph.end() || !tag->is_string() || tag->get<std::string>().empty()) {
            error = "every glyph has a tag";
            return false;
        }
        set->sprites.push_back(engine::Sprite::Create(tag->get<std::string>(), 0, 0));
    }
    spriteAsset = std::move(set);
    return true;
}

std::shared_ptr<engine::SpriteAsset> PictographSpriteResource::GetSpriteAsset() {
    if (spriteAsset && spriteAsset->name.empty()) spriteAsset->name = name;
    return spriteAsset;
}

}  // namespace game
