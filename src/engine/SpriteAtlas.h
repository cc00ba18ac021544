#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Sprite.h"

namespace engine {

// Sprites packed into one texture, found by name. The atlas and its sprites are shared records,
// like sprites: whoever holds them keeps them.
struct SpriteAtlas {
    std::string name;
    std::vector<std::shared_ptr<Sprite>> sprites;

    int spriteCount() const { return static_cast<int>(sprites.size()); }
    // The first sprite of that name, or null.
    std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const;
};

// The atlases that sprites name by tag and that are not built into the screens that show them.
// When the UI meets a sprite of an atlas it does not hold, it asks for the atlas by its tag
// (RequestAtlas); the game answers through atlasRequested, at once or on a later frame, by handing
// the atlas to the callback it got. The atlas handed back is kept under the tag the request named.
class SpriteAtlasManager : public Service {
public:
    using AtlasCallback = std::function<void(std::shared_ptr<SpriteAtlas>)>;

    explicit SpriteAtlasManager(Engine&) {}

    // Raised for each request with the tag and the callback that takes the atlas.
    Event<std::string, AtlasCallback> atlasRequested;

    // Asks the game for the atlas of the tag. False when no handler heard the request (a warning
    // goes to the log); the atlas then stays missing.
    bool RequestAtlas(const std::string& tag);

    // The atlas handed back for the tag, or null.
    std::shared_ptr<SpriteAtlas> GetAtlas(std::string_view tag) const;
    bool IsLoaded(std::string_view tag) const { return GetAtlas(tag) != nullptr; }

private:
    using Atlases = std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>>;
    // Shared with the callbacks handed out, which keep nothing once the engine is gone.
    std::shared_ptr<Atlases> atlases_ = std::make_shared<Atlases>();
};

}  // namespace engine
