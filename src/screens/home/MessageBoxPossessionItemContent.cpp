/*
 * Sorts owned items into one or two rows and builds the section that shows them. Both rows and
 * icons are clones of templates: Init hides the inner templates, AddHorizonLine makes a row
 * current, and AddIcon fills that current row. The section's height follows the number of rows.
 */
#include "screens/home/MessageBoxPossessionItemContent.h"

#include <memory>

#include "assets/AssetURI.h"
#include "data/UserDataServices.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "framework/TooltipTrigger.h"

namespace game {

void MessageBoxPossessionItemData::AddIcon(const IconData& iconData) {
    // Both the type and the id must match: evolution material 205 goes to the second row, while
    // 210, or an item 205 of another type, goes to the first.
    if (iconData.ItemType == ItemType::EvolutionMaterial && iconData.ItemId >= 200 && iconData.ItemId <= 209) {
        // SetData takes the presence of this list as the sign to add a second row, so it is made
        // only with an icon to hold.
        if (!SecondSubCategoryDataList) SecondSubCategoryDataList.emplace();
        SecondSubCategoryDataList->push_back(iconData);
        return;
    }
    FirstSubCategoryDataList.push_back(iconData);
}

void MessageBoxPossessionItemContent::Init() {
    if (!originHorizonLine) return;
    // Rows cloned later inherit the hidden icon template, so a row shows only the copies that
    // AddIcon activates.
    if (auto* icon = originHorizonLine->IconTemplate()) icon->gameObject()->SetActive(false);
    if (auto* line = originHorizonLine->HorizonLine()) line->SetActive(false);
}

void MessageBoxPossessionItemContent::SetData(const MessageBoxPossessionItemData& data) {
    // The row comes before its icons, because AddIcon does nothing without a current row.
    AddHorizonLine();
    SetCategoryName(data.CategoryName);
    for (const auto& icon : data.FirstSubCategoryDataList) AddIcon(icon);
    if (data.SecondSubCategoryDataList) {
        AddHorizonLine();
        for (const auto& icon : *data.SecondSubCategoryDataList) AddIcon(icon);
    }
    gameObject()->SetActive(true);
}

void MessageBoxPossessionItemContent::AddHorizonLine() {
    if (!originHorizonLine) return;
    engine::GameObject* origin = originHorizonLine->gameObject();
    auto* line = engine::Instantiate(originHorizonLine.Get(), origin->transform()->parent());
    // Later icons go into this row until the next call replaces it.
    currentHorizonLine = line;
    line->gameObject()->SetActive(true);
    ++lineCount;
    AdjustSize();
}

void MessageBoxPossessionItemContent::AdjustSize() {
    engine::RectTransform* rect = gameObject()->rectTransform();
    // The width is kept; two rows give 2 * 120 = 240 units. The row template is not counted.
    rect->sizeDelta = {rect->sizeDelta.x, lineCount * LineHeight};
}

void MessageBoxPossessionItemContent::AddIcon(const MessageBoxPossessionItemData::IconData& data) {
    if (!currentHorizonLine || !currentHorizonLine->IconTemplate()) return;
    MessageBoxContentPossessionItemIcon* templ = currentHorizonLine->IconTemplate();
    auto* icon = engine::Instantiate(templ, templ->gameObject()->transform()->parent());
    // The loader's callback may run after the icon is destroyed, so it holds the image by Ref.
    engine::Ref<engine::Image> image = icon->ItemIcon();
    if (const auto& load = UserDataServices::Installed().LoadSprite) {
        load(AssetURI::Items::item_Arg0_item_Arg1(data.ItemResourceId, data.ItemResourceId),
             [image](std::shared_ptr<engine::Sprite> sprite) {
                 if (image && sprite) image->sprite = std::move(sprite);
             });
    }
    icon->gameObject()->SetActive(true);
    if (icon->ItemNumber()) icon->ItemNumber()->SetText(std::to_string(data.Number));
    if (image) {
        // The tooltip trigger sits on the image itself, which must accept raycasts for touches to
        // reach it.
        image->raycastTarget = true;
        auto* trigger = image->gameObject()->AddComponent<TooltipTrigger>();
        trigger->SetTitle(data.Name);
        trigger->SetMessage(data.Description);
        trigger->SetTooltipPosition(TooltipPosition::TopCenter);
    }
}

}  // namespace game
