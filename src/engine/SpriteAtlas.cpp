/*
 * Finds sprites in an atlas by name, and passes requests for absent atlases to the game, whose
 * answers are stored by tag for GetAtlas.
 */
#include "engine/SpriteAtlas.h"

#include "engine/Log.h"

namespace engine {

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    for (const auto& sprite : sprites)
        if (sprite && sprite->name == spriteName) return sprite;
    return nullptr;
}

bool SpriteAtlasManager::RequestAtlas(const std::string& tag) {
    if (atlasRequested.Empty()) {
        Log::Warning("SpriteAtlasManager: nobody answers the request for the atlas " + tag);
        return false;
    }
    std::weak_ptr<Atlases> atlases = atlases_;
    atlasRequested.Invoke(tag, [atlases, tag](std::shared_ptr<SpriteAtlas> atlas) {
        auto kept = atlases.lock();
        // A null answer leaves an atlas already kept under the tag in place; a later non-null
        // answer replaces it.
        if (!kept || !atlas) return;
        (*kept)[tag] = std::move(atlas);
    });
    return true;
}

std::shared_ptr<SpriteAtlas> SpriteAtlasManager::GetAtlas(std::string_view tag) const {
    auto it = atlases_->find(tag);
    return it == atlases_->end() ? nullptr : it->second;
}

}  // namespace engine
