#pragma once
#include "ui/UITabController.h"

namespace game {

// A tab controller that switches its first tab on once it has collected its tabs.
class DisplayObjectTabController : public UITabController {
    ENGINE_COMPONENT(DisplayObjectTabController)

    void Initialize() override;
};

}  // namespace game
