#pragma once
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"
#include "screens/roster/PartyMenuButtonController.h"

namespace game {

// The buttons around the party pages: add a party (shown on the last page only, while fewer than
// the most parties are active), auto-edit and the party menu, relayed to one event each.
class PartyEditorView : public ComponentBase {
    ENGINE_COMPONENT(PartyEditorView)

    engine::Ref<engine::Button> addPartyButton;
    engine::Ref<engine::Button> autoEditButton;
    engine::Ref<PartyMenuButtonController> partyMenuButtonController;
    engine::Event<> onAddPartyButtonClicked;
    engine::Event<> onCopyButtonClicked;
    engine::Event<> onMoveButtonClicked;
    engine::Event<> onDeleteButtonClicked;
    engine::Event<> onAutoEditButtonClicked;

    void Initialize();
    void UpdateButtonActive(int selectedPartyNumber);

private:
    bool initialized = false;
};

}  // namespace game
