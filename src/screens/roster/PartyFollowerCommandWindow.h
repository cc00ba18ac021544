#pragma once
#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "screens/roster/CommandWindow.h"
#include "screens/roster/PartyFollowerView.h"

namespace game {

// The window over a tapped party member: the member's shown form and level, and the extension
// button that takes the member out of the party (handled by the party editor).
class PartyFollowerCommandWindow : public CommandWindow<PartyFollowerView> {
    ENGINE_COMPONENT(PartyFollowerCommandWindow)

    engine::Ref<engine::Text> characterNameText;
    engine::Ref<engine::Text> levelText;

    void SetData(PartyFollowerView* target) override;
    void UpdateView();
};

}  // namespace game
