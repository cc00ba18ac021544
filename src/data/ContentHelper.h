#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/ContentType.h"
#include "data/MasterCharacters.h"
#include "engine/Sprite.h"

namespace game {

// Naming, icons and holding caps of contents (a content type, a content id and a quantity): the
// things rewards, prizes and purchases grant. Main thread only.
class ContentHelper {
public:
    ContentHelper() = delete;

    // The name of a content and the counter word shown after a number of it; both none when the
    // type is unknown or its master row is missing.
    struct ContentData {
        std::optional<std::string> ContentName;
        std::optional<std::string> ContentCountName;
    };

    // The limit after a limit-raiser item was applied.
    struct LevelLimitAllRaiserItemData {
        int AfterLimitUserValue = 0;
    };

    // Which limit a limit-raiser item raises.
    enum class LevelLimitAllRaiserItemType : int { Level = 1, Plus = 2 };

    static ContentData GetContentTypeData(ContentType type, int contentId);

    // Loads the content's icon as a sprite (UserDataServices::LoadSprite) and hands it to the callback.
    // Experience, gems, unknown types and contents without a master row have no icon: the callback
    // is never called.
    static void SetContentResourceData(ContentType type, int contentId,
                                       std::function<void(std::shared_ptr<engine::Sprite>)> callback);

    // Takes the snapshot the cap tests read: the player's items, status row, followers and
    // facilities. Callers take it once when they build a list of receivable contents.
    static void LoadCheckMaxQuantityData();
    // Whether receiving getQuantity of the content would pass its holding cap. False for an empty
    // part of the snapshot, a missing master row (reported to the log) and unknown types.
    static bool IsGetContentMaxQuantity(ContentType contentType, int contentId, int getQuantity);

    // What a limit-raiser item would make of the limit it raises, quantity times.
    static LevelLimitAllRaiserItemData GetLevelLimitItemData(const Item& itemData, int quantity);
};

}  // namespace game
