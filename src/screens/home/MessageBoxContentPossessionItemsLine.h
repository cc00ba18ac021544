#pragma once
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"
#include "screens/home/MessageBoxContentPossessionItemIcon.h"

namespace game {

// One row of icons, with its separator (kept hidden) and its icon template.
class MessageBoxContentPossessionItemsLine : public ComponentBase {
    ENGINE_COMPONENT(MessageBoxContentPossessionItemsLine)

    engine::Ref<engine::GameObject> horizonLine;
    engine::Ref<MessageBoxContentPossessionItemIcon> iconTemplate;

    engine::GameObject* HorizonLine() const { return horizonLine.Get(); }
    MessageBoxContentPossessionItemIcon* IconTemplate() const { return iconTemplate.Get(); }
};

}  // namespace game
