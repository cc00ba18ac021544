#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ItemType.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"
#include "screens/home/MessageBoxContentPossessionItemsLine.h"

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

}  // namespace game
