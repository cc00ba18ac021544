/*
 * Builds the box of owned items the first time it is shown. Init reads the player's item rows,
 * looks up each master item, groups them by display category and clones one section per group.
 * Later calls of Show reuse those sections, so they do not follow changes in the player's items.
 */
#include "screens/home/MessageBoxPossessionItems.h"

#include <algorithm>
#include <memory>

#include "data/DatabaseAccess.h"
#include "data/MasterCharacters.h"
#include "data/UserTables.h"
#include "engine/Engine.h"
#include "engine/Transform.h"

namespace game {

MessageBoxPossessionItems::DisplayCategory MessageBoxPossessionItems::GetDisplyCategoryAt(int itemType) {
    switch (static_cast<ItemType>(itemType)) {
        case ItemType::EvolutionMaterial: return DisplayCategory::EvolutionMaterial;
        case ItemType::LevelLimitRaiser: return DisplayCategory::BrumosEye;
        case ItemType::GachaTicket: return DisplayCategory::Ticket;
        case ItemType::VipPoint: return DisplayCategory::VipPoint;
        // Any type without a category of its own, including an unknown number, is listed among the
        // plain items.
        default: return DisplayCategory::Item;
    }
}

void MessageBoxPossessionItems::Created() {
    MessageBoxHasCancelButton::Created();
    // The sections cloned from this hidden template are made visible by their own SetData.
    if (possessionItemTemplate) possessionItemTemplate->gameObject()->SetActive(false);
}

void MessageBoxPossessionItems::Show() {
    // The sections are built before the base class shows the box.
    if (!isDataInitialized) Init();
    MessageBoxHasCancelButton::Show();
}

void MessageBoxPossessionItems::Init() {
    if (isDataInitialized) return;
    // Must precede the cloning in AddItem, so that each section copies a row template whose inner
    // templates are already hidden.
    if (possessionItemTemplate) possessionItemTemplate->Init();
    // Filled before the loop below, since operator[] on a missing category would insert an empty
    // name.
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
            // Rows whose master item is unknown or not meant for display are skipped, so they
            // create no empty section.
            if (!item || !item->IsDisplayed()) continue;
            DisplayCategory category = GetDisplyCategoryAt(static_cast<int>(item->item_type));
            // A search in a vector keeps the order of first meeting, which a map sorted by
            // category would lose: a ticket, a plain item and another ticket give the ticket
            // section first, with both tickets, then the items.
            auto found = std::find_if(possesionItemData.begin(), possesionItemData.end(),
                                      [category](const auto& entry) { return entry.first == category; });
            if (found == possesionItemData.end()) {
                MessageBoxPossessionItemData data;
                data.CategoryName = DisplayCategoryNames[category];
                possesionItemData.emplace_back(category, std::move(data));
                // emplace_back may move the vector's storage, which invalidates the old iterator,
                // so it is taken again from the end.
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
        // The template is a sibling of the sections and is left out, as are children already
        // destroyed.
        if (child.get() == possessionItemTemplate->gameObject() || child->IsDestroyed()) continue;
        if (auto* section = child->GetComponent<MessageBoxPossessionItemContent>()) sections.push_back(section);
    }
    return sections;
}

}  // namespace game
