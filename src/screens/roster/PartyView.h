#pragma once
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "framework/ComponentBase.h"
#include "screens/roster/PartyFollowerView.h"
#include "screens/roster/PartyViewData.h"

namespace game {

// One party page: its number, its name in an editable field and ten member slots. A name entry is
// trimmed, cut to ten text elements, stored escaped and shown unescaped; an empty entry keeps the
// stored name. Emoji cannot be typed.
class PartyView : public ComponentBase {
    ENGINE_COMPONENT(PartyView)

    engine::Ref<PartyFollowerView> slotTemplate;
    engine::Ref<engine::Transform> slotsParent;
    engine::Ref<engine::Text> numberText;
    engine::Ref<engine::InputField> nameInputField;

    const std::optional<PartyViewData>& Data() const { return data; }
    const std::vector<engine::Ref<PartyFollowerView>>& PartyFollowers() const { return partyFollowers; }

    // Builds the slots once; later calls do nothing.
    void Initialize();
    // The page is shown only for an active party.
    void SetData(const std::optional<PartyViewData>& value);
    void SetDataFromPartyNumber(int partyNumber);
    // The end of editing of the name field.
    void Rename(const std::string& entered);

private:
    bool initialized = false;
    std::optional<PartyViewData> data;
    std::vector<engine::Ref<PartyFollowerView>> partyFollowers;
};

}  // namespace game
