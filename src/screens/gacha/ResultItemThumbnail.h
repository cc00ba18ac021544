#pragma once
// A drawn facility or item in the result list. A facility shows its level and plus after the draw
// (green when the draw raised it), the maximum-plus mark and the pool badge when not every copy
// raised the plus; an item shows its icon only. Both show NEW for something the player did not
// have before the draw.
#include <memory>
#include <optional>

#include "data/UserTables.h"
#include "screens/gacha/ResultThumbnail.h"

namespace engine {
class Sprite;
}

namespace game {

class ResultItemThumbnail : public ResultThumbnail {
    ENGINE_COMPONENT(ResultItemThumbnail)

public:
    void SetData(const GachaDrawAPI::Prize& prize, const std::optional<UserFacility>& before, int sameFacilityCount);
    void SetData(const GachaDrawAPI::Prize& prize, const std::optional<UserItem>& before);

    // The icon of an item prize, as the draw scene loaded it; null while it is not loaded.
    static std::shared_ptr<engine::Sprite> LoadedItemIcon(int itemId);
};

}  // namespace game
