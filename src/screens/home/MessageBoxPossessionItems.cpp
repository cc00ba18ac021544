#include "screens/home/MessageBoxPossessionItems.h"

#include <algorithm>
#include <memory>

#include "assets/AssetURI.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "data/DatabaseAccess.h"
#include "data/MasterCharacters.h"
#include "data/UserDataServices.h"
#include "data/UserTables.h"
#include "framework/TooltipTrigger.h"

namespace game {

void MessageBoxPossessionItemData::AddIcon(const IconData& iconData) {
    if (iconData.ItemType == ItemType::EvolutionMaterial && iconData.ItemId >= 200 && iconData.ItemId <= 209) {
        if (!SecondSubCategoryDataList) SecondSubCategoryDataList.emplace();
        SecondSubCategoryDataList->push_back(iconData);
        return;
    }
    FirstSubCategoryDataList.push_back(iconData);
}

// ---- MessageBoxPossessionItemContent

void MessageBoxPossessionItemContent::Init() {
    if (!originHorizonLine) return;
    if (auto* icon = originHorizonLine->IconTemplate()) icon->gameObject()->SetActive(false);
    if (auto* line = originHorizonLine->HorizonLine()) line->SetActive(false);
}

void MessageBoxPossessionItemContent::SetData(const MessageBoxPossessionItemData& data) {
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
    currentHorizonLine = line;
    line->gameObject()->SetActive(true);
    ++lineCount;
    AdjustSize();
}

void MessageBoxPossessionItemContent::AdjustSize() {
    engine::RectTransform* rect = gameObject()->rectTransform();
    rect->sizeDelta = {rect->sizeDelta.x, lineCount * LineHeight};
}

void MessageBoxPossessionItemContent::AddIcon(const MessageBoxPossessionItemData::IconData& data) {
    if (!currentHorizonLine || !currentHorizonLine->IconTemplate()) return;
    MessageBoxContentPossessionItemIcon* templ = currentHorizonLine->IconTemplate();
    auto* icon = engine::Instantiate(templ, templ->gameObject()->transform()->parent());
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
        image->raycastTarget = true;
        auto* trigger = image->gameObject()->AddComponent<TooltipTrigger>();
        trigger->SetTitle(data.Name);
        trigger->SetMessage(data.Description);
        trigger->SetTooltipPosition(TooltipPosition::TopCenter);
    }
}

// ---- MessageBoxPossessionItems

MessageBoxPossessionItems::DisplayCategory MessageBoxPossessionItems::GetDisplyCategoryAt(int itemType) {
    switch (static_cast<ItemType>(itemType)) {
        case ItemType::EvolutionMaterial: return DisplayCategory::EvolutionMaterial;
        case ItemType::LevelLimitRaiser: return DisplayCategory::BrumosEye;
        case ItemType::GachaTicket: return DisplayCategory::Ticket;
        case ItemType::VipPoint: return DisplayCategory::VipPoint;
        default: return DisplayCategory::Item;
    }
}

void MessageBoxPossessionItems::Created() {
    MessageBoxHasCancelButton::Created();
    if (possessionItemTemplate) possessionItemTemplate->gameObject()->SetActive(false);
}

void MessageBoxPossessionItems::Show() {
    if (!isDataInitialized) Init();
    MessageBoxHasCancelButton::Show();
}

void MessageBoxPossessionItems::Init() {
    if (isDataInitialized) return;
    if (possessionItemTemplate) possessionItemTemplate->Init();
    DisplayCategoryNames = {
        {DisplayCategory::Item, "アイテム"},
        {DisplayCategory::EvolutionMaterial, "変化素材"},
        {DisplayCategory::BrumosEye, "覚醒の紋章"},
        {DisplayCategory::Ticket, "チケット"},
        {DisplayCategory::VipPoint, "ビビビポイント"},
    };
    if (DatabaseAccess::IsOpen()) {
        for (const UserItem& owned : DatabaseAccess::SelectFrom<UserItem>()) {
            std::shared_ptr<const Item> item = Item::GetFromID(owned.item_id);
            if (!item || !item->IsDisplayed()) continue;
            DisplayCategory category = GetDisplyCategoryAt(static_cast<int>(item->item_type));
            auto found = std::find_if(possesionItemData.begin(), possesionItemData.end(),
                                      [category](const auto& entry) { return entry.first == category; });
            if (found == possesionItemData.end()) {
                MessageBoxPossessionItemData data;
                data.CategoryName = DisplayCategoryNames[category];
                possesionItemData.emplace_back(category, std::move(data));
                found = std::prev(possesionItemData.end());
            }
            found->second.AddIcon({item->id, item->item_resource_id, owned.quantity, item->item_type, item->name,
                                   item->description});
        }
    }
    for (const auto& [category, data] : possesionItemData) AddItem(data);
    isDataInitialized = true;
}

void MessageBoxPossessionItems::AddItem(const MessageBoxPossessionItemData& data) {
    if (!possessionItemTemplate) return;
    auto* section =
        engine::Instantiate(possessionItemTemplate.Get(), possessionItemTemplate->gameObject()->transform()->parent());
    section->SetData(data);
}

std::vector<MessageBoxPossessionItemContent*> MessageBoxPossessionItems::Sections() const {
    std::vector<MessageBoxPossessionItemContent*> sections;
    if (!possessionItemTemplate) return sections;
    for (const auto& child : possessionItemTemplate->gameObject()->transform()->parent()->gameObject()->Children()) {
        if (child.get() == possessionItemTemplate->gameObject() || child->IsDestroyed()) continue;
        if (auto* section = child->GetComponent<MessageBoxPossessionItemContent>()) sections.push_back(section);
    }
    return sections;
}

}  // namespace game
