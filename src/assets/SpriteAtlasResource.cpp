/*
 * Parses an atlas description into sprites that carry a rectangle and one common texture record,
 * which holds the texture's name. The atlas is built locally and stored at the end, so one bad
 * entry rejects the whole list and keeps any earlier atlas. GetAtlas hands out the shared object
 * itself, not a copy.
 */
#include "assets/SpriteAtlasResource.h"

#include "engine/Rendering.h"

namespace game {

bool SpriteAtlasResource::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object() || !json.contains("texture") || !json["texture"].is_string() || !json.contains("sprites") ||
        !json["sprites"].is_array()) {
        error = "an atlas has a texture name and a list of sprites";
        return false;
    }
    auto texture = std::make_shared<engine::Texture>();
    texture->name = json["texture"].get<std::string>();
    auto made = std::make_shared<engine::SpriteAtlas>();
    made->name = name;
    for (const auto& entry : json["sprites"]) {
        // The contains test must come first: operator[] on a const json is undefined for a missing
        // key.
        auto number = [&entry](const char* key) { return entry.contains(key) && entry[key].is_number(); };
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            entry["name"].get<std::string>().empty() || !number("x") || !number("y") || !number("width") ||
            !number("height")) {
            error = "each sprite of an atlas has a name and a numeric x, y, width and height";
            return false;
        }
        auto sprite = engine::Sprite::Create(entry["name"].get<std::string>(), entry["width"].get<float>(),
                                             entry["height"].get<float>());
        sprite->rect.x = entry["x"].get<float>();
        sprite->rect.y = entry["y"].get<float>();
        // Each sprite shares ownership, so the texture record lives as long as any sprite that
        // refers to it.
        sprite->texture = texture;
        made->sprites.push_back(std::move(sprite));
    }
    atlas = std::move(made);
    return true;
}

std::shared_ptr<engine::SpriteAtlas> SpriteAtlasResource::GetAtlas() {
    // Fills the name only while it is empty, as when the asset was still unnamed during FromJson.
    if (atlas && atlas->name.empty()) atlas->name = name;
    return atlas;
}

}  // namespace game
