#pragma once
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

// The party menu button of the party editor: a tap opens a balloon with "Move", "Copy" and, while
// more than one party is active, "Delete" at the anchor's position.
class PartyMenuButtonController : public ComponentBase {
    ENGINE_COMPONENT(PartyMenuButtonController)

    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> popUIPosition;
    engine::Event<> OnMoveButtonClicked;
    engine::Event<> OnCopyButtonClicked;
    engine::Event<> OnDeleteButtonClicked;

    void Start() override;
    void OnClick();

private:
    bool bound = false;
};

}  // namespace game
