#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "screens/home/MessageBoxPossessionItemContent.h"
#include "ui/MessageBoxHasCancelButton.h"

namespace game {

// The items the player holds, one section per display category in the order their first item comes
// in the player's item table; touching an icon shows the item's name and description.
class MessageBoxPossessionItems : public MessageBoxHasCancelButton {
    ENGINE_COMPONENT(MessageBoxPossessionItems)

    enum class DisplayCategory { Item = 0, EvolutionMaterial = 1, BrumosEye = 2, Ticket = 3, VipPoint = 4 };

    engine::Ref<MessageBoxPossessionItemContent> possessionItemTemplate;
    // In the order categories were first met.
    std::vector<std::pair<DisplayCategory, MessageBoxPossessionItemData>> possesionItemData;
    std::map<DisplayCategory, std::string> DisplayCategoryNames;
    bool isDataInitialized = false;

    static DisplayCategory GetDisplyCategoryAt(int itemType);

    // Builds the content once from the player's items; a second call does nothing.
    void Init();
    void Created() override;
    void Show() override;
    void AddItem(const MessageBoxPossessionItemData& data);

    // The sections built, in order.
    std::vector<MessageBoxPossessionItemContent*> Sections() const;
};

}  // namespace game
