#pragma once
#include <optional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/ItemType.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"
#include "ui/MessageBoxHasCancelButton.h"

namespace game {

// One section's data of the owned-items box: its name and its icons in one or two rows.
struct MessageBoxPossessionItemData {
    struct IconData {
        int ItemId = 0;
        int ItemResourceId = 0;
        int Number = 0;
        game::ItemType ItemType{};
        std::string Name;
        std::string Description;
    };

    std::string CategoryName;
    std::vector<IconData> FirstSubCategoryDataList;
    // Made only when an icon goes into it.
    std::optional<std::vector<IconData>> SecondSubCategoryDataList;

    // The ten special evolution materials (item ids 200 to 209) go into the second row, every other
    // icon into the first.
    void AddIcon(const IconData& iconData);
};

// One icon: the item's picture and its count.
class MessageBoxContentPossessionItemIcon : public ComponentBase {
    ENGINE_COMPONENT(MessageBoxContentPossessionItemIcon)

    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Text> itemNumber;

    engine::Image* ItemIcon() const { return itemIcon.Get(); }
    engine::Text* ItemNumber() const { return itemNumber.Get(); }
};

// One row of icons, with its separator (kept hidden) and its icon template.
class MessageBoxContentPossessionItemsLine : public ComponentBase {
    ENGINE_COMPONENT(MessageBoxContentPossessionItemsLine)

    engine::Ref<engine::GameObject> horizonLine;
    engine::Ref<MessageBoxContentPossessionItemIcon> iconTemplate;

    engine::GameObject* HorizonLine() const { return horizonLine.Get(); }
    MessageBoxContentPossessionItemIcon* IconTemplate() const { return iconTemplate.Get(); }
};

// One section: its name and its rows, 120 units high per row.
class MessageBoxPossessionItemContent : public ComponentBase {
    ENGINE_COMPONENT(MessageBoxPossessionItemContent)

    static constexpr float LineHeight = 120;

    engine::Ref<engine::Text> categoryName;
    engine::Ref<MessageBoxContentPossessionItemsLine> originHorizonLine;
    engine::Ref<MessageBoxContentPossessionItemsLine> currentHorizonLine;
    int lineCount = 0;

    std::string CategoryName() const { return categoryName ? categoryName->text : std::string(); }
    void SetCategoryName(const std::string& value) {
        if (categoryName) categoryName->SetText(value);
    }

    // Hides the row template's icon template and separator.
    void Init();
    void SetData(const MessageBoxPossessionItemData& data);
    void AddHorizonLine();
    void AddIcon(const MessageBoxPossessionItemData::IconData& data);
    void AdjustSize();
};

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
