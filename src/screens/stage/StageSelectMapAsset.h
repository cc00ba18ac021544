#pragma once
// The pins of an instantiated stage map: the children of its child "Pin", in sibling order, each
// with a sprite that marks the place (hidden until the place is unlocked).
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace engine {
class GameObject;
struct AssetBundleEntry;
}

namespace game {

class StageSelectMapAsset : public ComponentBase {
    ENGINE_COMPONENT(StageSelectMapAsset)

public:
    std::string pinParentName = "Pin";
    std::vector<engine::Ref<engine::GameObject>> pins;
    int PinCount() const { return static_cast<int>(pins.size()); }

    void Initialize();
    engine::GameObject* GetPinAtIndex(int index) const;
    engine::Vector3 GetPinPosAtIndex(int index) const;
    void SetPinRenderEnable(int index);

    // Shows or hides every sprite of an object, or only the first one found in it and its children.
    static void SetSpritesShown(engine::GameObject* object, bool shown);
    static bool ShowFirstSprite(engine::GameObject* object);

    // Makes the template of a map bundle entry of the kind "StageMap" (its "pins" with x and y);
    // null for other entries.
    static engine::GameObject* ReadTemplate(const engine::AssetBundleEntry& entry, std::string& error);
    // Adds the map reader in front of the bundle's template reader in force.
    static void RegisterTemplateReader();
};

// The line that draws one segment of the route between two pins; the map's line template is one
// as well, never shown itself.
class StageRouteLine : public ComponentBase {
    ENGINE_COMPONENT(StageRouteLine)

public:
    std::vector<engine::Vector3> positions;
    float widthMultiplier = 8;
    engine::Vector2 textureScale{1, 1};
    bool rendererEnabled = true;

    void SetPositions(std::vector<engine::Vector3> points) { positions = std::move(points); }
};

}  // namespace game
