/*
 * Makes a single sprite from a JSON size and an optional pivot, and hands it out as a shared
 * object, named late if it had no name at parsing.
 */
#include "assets/SpriteResource.h"

namespace game {

bool SpriteResource::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object() || !json.contains("width") || !json.contains("height") || !json["width"].is_number() ||
        !json["height"].is_number()) {
        error = "a sprite has a numeric width and height";
        return false;
    }
    sprite = engine::Sprite::Create(name, json["width"].get<float>(), json["height"].get<float>());
    auto fraction = [&json](const char* key) {
        auto it = json.find(key);
        // Each axis falls back to the centre by itself: {"pivot_x": 0} gives the pivot (0, 0.5),
        // and a non-numeric value is treated as missing.
        return it != json.end() && it->is_number() ? it->get<float>() : 0.5f;
    };
    sprite->pivot = engine::Vector2(fraction("pivot_x"), fraction("pivot_y"));
    return true;
}

std::shared_ptr<engine::Sprite> SpriteResource::GetSprite() {
    if (sprite && sprite->name.empty()) sprite->name = name;
    return sprite;
}

}  // namespace game
