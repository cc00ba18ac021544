#pragma once
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

// One tab of the home drawer: its toggle and its badge.
class HomeDrawerTab : public ComponentBase {
    ENGINE_COMPONENT(HomeDrawerTab)

    static constexpr const char* BadgeTextKey = "DrawerBadgeIconText";

    engine::Ref<engine::GameObject> badge;
    engine::Ref<engine::Text> badgeLbl;
    engine::Ref<engine::Toggle> toggleComponent;

    // Writes the badge's text.
    void Initialize();
    void ChangeDispBadge(bool show);
    engine::Toggle* GetToggle() const { return toggleComponent.Get(); }
};

}  // namespace game
