#pragma once
#include <functional>
#include <string>

#include "data/UserTables.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

// One party in the slot-list box: its number and unescaped name; a tap chooses it unless the cell is
// guarded (the party that is moved or copied), which shows the guard with its text instead.
class PartySlotCell : public ComponentBase {
    ENGINE_COMPONENT(PartySlotCell)

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> numberText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::GameObject> guardImage;
    engine::Ref<engine::Text> guardText;

    void SetData(const UserParty& party, std::function<void(int)> selected, bool guard, const std::string& text);
    void OnPointerClick();
    int PartyNumber() const { return number; }

private:
    int number = 0;
    std::function<void(int)> onSelected;
    bool bound = false;
};

}  // namespace game
