#pragma once
#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "screens/roster/CommandWindow.h"
#include "screens/roster/PartyFollowerView.h"

namespace game {

// The window over a tapped party member: the member shown again in a preview slot with its name and
// level, the command button that opens the member's detail box (power-up and evolution), the form
// button of an evolved member (the next form it has reached, wrapping to the first; saved on the
// member row) and the extension button that takes the member out of the party (handled by the party
// editor).
class PartyFollowerCommandWindow : public CommandWindow<PartyFollowerView> {
    ENGINE_COMPONENT(PartyFollowerCommandWindow)

    engine::Ref<PartyFollowerView> partyFollowerView;
    engine::Ref<engine::Text> characterNameText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Button> evolutionStepChangeButton;
    engine::Event<> onEvolved;
    // The owned follower's record id.
    engine::Event<int> onPowerUp;

    void Initialize() override;
    void SetData(PartyFollowerView* target) override;
    void UpdateView(bool forceUpdate);
    void EvolutionStepChange();
    engine::Task<> ShowCharacterDetailHelperMessageBox();

private:
    bool bound = false;
};

}  // namespace game
