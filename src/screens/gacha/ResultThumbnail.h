#pragma once
// One drawn copy in the draw's result list: its icon, the pool badge, the maximum-plus mark, the level
// and plus, and the NEW mark. Followers are ResultFollowerThumbnail, facilities and items
// ResultItemThumbnail.
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"
#include "net/Endpoints.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ResultThumbnail : public ComponentBase {
    ENGINE_COMPONENT(ResultThumbnail)

public:
    // The plus text when the draw leaves the plus as it was, and when it raises it.
    static inline const engine::Color BlackTextColor{30 / 255.0f, 30 / 255.0f, 30 / 255.0f, 1};
    static inline const engine::Color GreenTextColor{70 / 255.0f, 140 / 255.0f, 0, 1};

    GachaDrawAPI::Prize Prize;
    bool HasPrize = false;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> badge;
    engine::Ref<engine::Text> maxText;
    engine::Ref<engine::GameObject> levelAndPlusViewObject;
    engine::Ref<engine::Text> levelText, plusText, newText;

    virtual void Initialize() {}
};

}  // namespace game
