#pragma once
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "screens/roster/PartySlotCell.h"
#include "ui/MessageBoxHasCancelButton.h"

namespace game {

// The box in which the player chooses the party slot a party is moved or copied to: one cell per
// active party in number order; the guarded party's cell shows the guard text and takes no tap.
// A chosen slot raises OnPartySlotSelected; the cancel button closes the box without effect.
class MessageBoxPartySlotList : public MessageBoxHasCancelButton {
    ENGINE_COMPONENT(MessageBoxPartySlotList)

    static constexpr const char* TemplatePath = "resources:///MessageBox/Roster/MessageBoxPartySlotList";

    engine::Ref<engine::Text> messageText;
    // The hidden cell that the cells are copied from, under the list's parent.
    engine::Ref<PartySlotCell> cellTemplate;
    engine::Event<int> OnPartySlotSelected;
    int GuardPartyNumber = 1;
    std::string GuardText;

    void SetMessage(const std::string& text);
    void Created() override;
    void Show() override;
    const std::vector<engine::Ref<PartySlotCell>>& Cells() const { return cells; }

private:
    std::vector<UserParty> parties;
    std::vector<engine::Ref<PartySlotCell>> cells;
};

}  // namespace game
