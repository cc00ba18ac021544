#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Rendering.h"
#include "engine/Sprite.h"

namespace game {

// The row of status icons over a battle unit: one icon per temporary buff or debuff that is on,
// centred over the unit, oldest first from the left (or from the right).
class TemporaryEffectIcons : public engine::Component {
    ENGINE_COMPONENT(TemporaryEffectIcons)

    // The numbers are those of the matching ability types.
    enum class IconType : int {
        AttackUpgrade = 401,
        Survive = 301,
        TargetStopMove = 108,
        TargetSlowDownMoveSpeed = 109,
        TargetAttackDowngrade = 107,
        AttackAllUpgrade = 402,
        AttackAllDowngrade = 403,
    };
    static constexpr IconType kIconTypes[] = {
        IconType::AttackUpgrade,           IconType::Survive,          IconType::TargetStopMove,
        IconType::TargetSlowDownMoveSpeed, IconType::TargetAttackDowngrade, IconType::AttackAllUpgrade,
        IconType::AttackAllDowngrade,
    };

    // Set in the template; when empty, the sprite renderers under the row in hierarchy order.
    std::vector<engine::Ref<engine::SpriteRenderer>> iconRenderers;
    float spacing = 0;

    // Empty row; the first initialisation in the process loads the seven icon sprites.
    void Initialize();
    void SetSortingLayer(std::string_view sortingLayerName, int orderInLayer);
    // Appends a type that becomes visible, removes one that becomes hidden; either marks a change.
    void SetIconVisible(IconType iconType, bool visible);
    // Lays the row out again when something changed.
    void Refresh();

    bool LeftIsOld() const { return leftIsOld; }
    // Takes effect at the next change.
    void SetLeftIsOld(bool value) { leftIsOld = value; }
    const std::vector<IconType>& VisibleIconTypes() const { return visibleIconTypeList; }

    // "resources:///Textures/AbilityIcon/Icon_Ability_{0:D3}" with the type's number.
    static std::string IconAssetURI(IconType iconType);
    // The shared sprite of a type (null before the first initialisation).
    static std::shared_ptr<const engine::Sprite> IconSprite(IconType iconType);

    // Loads a built-in sprite synchronously; installed by the asset library at start-up. Without
    // one, a sprite named after the address's last part stands in (nothing is drawn in this engine).
    using SpriteLoader = std::function<std::shared_ptr<const engine::Sprite>(const std::string& assetURI)>;
    static void SetSpriteLoader(SpriteLoader loader);
    static bool HasSpriteLoader();
    // Installs the loader through the asset library (the built-in sprite resources).
    static void Install();
    // Forgets the shared icon table, so the next initialisation loads it again.
    static void ResetIconTable();

private:
    std::vector<IconType> visibleIconTypeList;
    bool changed = false;
    bool leftIsOld = true;
};

}  // namespace game
