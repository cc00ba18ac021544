#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

// The party-edit button of the management screen, in two looks: the edit look with the selected
// party's badge (its circled number and name) while the grid is shown, and the grid look while the
// party editor is open. Either button raises onClick.
class PartyEditButtonController : public ComponentBase {
    ENGINE_COMPONENT(PartyEditButtonController)

    engine::Ref<engine::Button> partyEditButton;
    engine::Ref<engine::Button> gridButton;
    engine::Ref<engine::GameObject> badge;
    engine::Ref<engine::Text> partyNameBadgeText;
    engine::Event<> onClick;

    void Initialize();
    void ShowEditButton(int partyNumber, const std::string& partyName);
    void ShowGridButton();
    bool ButtonInteractable() const;
    void SetButtonInteractable(bool value);
    // The circled number of a party (U+2460 for 1 up to U+2473 for 20), as UTF-8.
    static std::string CircledNumber(int partyNumber);

private:
    bool bound = false;
};

}  // namespace game
