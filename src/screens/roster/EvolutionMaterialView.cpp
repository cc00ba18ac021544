/*
 * Shows one material in the pool and decides whether its cell is visible and can be tapped.
 * SetData binds the record, icon, name and remembered flag once; Refresh then rereads the quantity
 * and derives the rest from it, so SetData has to come first.
 */
#include "screens/roster/EvolutionMaterialView.h"

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SpriteResource.h"
#include "data/DatabaseAccess.h"
#include "data/Prefs.h"
#include "data/UserTables.h"
#include "engine/GameObject.h"
#include "engine/TextFormat.h"

namespace game {

std::shared_ptr<engine::Sprite> EvolutionMaterialIcon(const Item& item) {
    const int resource = item.item_resource_id;
    SpriteResource* sprite = Asset::Get<SpriteResource>(AssetURI::Items::item_Arg0_item_Arg1(resource, resource));
    return sprite ? sprite->GetSprite() : nullptr;
}

// Takes the first matching row and does not add up several. Each call scans the table anew.
int OwnedQuantity(int itemId) {
    for (const UserItem& row : DatabaseAccess::SelectFrom<UserItem>())
        if (row.item_id == itemId) return row.quantity;
    return 0;
}

// Null hides the cell and leaves recordItem untouched; on a new clone that is still null, so
// Refresh keeps the cell hidden.
void EvolutionMaterialView::SetData(std::shared_ptr<const Item> item) {
    if (!item) {
        SetVisible(false);
        return;
    }
    recordItem = std::move(item);
    SetVisible(true);
    if (image) image->sprite = EvolutionMaterialIcon(*recordItem);
    foreverDisplayable = Prefs::Get(PrefsKeys::EvolutionMaterialDisplayableItem(recordItem->id));
    SetName(recordItem->name);
}

// With 3 held, the flag is stored and the cell is shown with its button on. When the count later
// drops to 0, the cell stays, reads "×0" and its button goes off. A material never seen as held
// stays hidden.
void EvolutionMaterialView::Refresh() {
    const int quantity = recordItem ? OwnedQuantity(recordItem->id) : 0;
    SetQuantity(quantity);
    if (quantity > 0 && !foreverDisplayable) SetForeverDisplayable(true);
    SetVisible(quantity > 0 || (foreverDisplayable && recordItem));
    if (button) button->SetInteractable(quantity > 0);
}

void EvolutionMaterialView::OnClickEvent() { OnButtonClicked.Invoke(this); }

bool EvolutionMaterialView::Visible() const { return image && image->gameObject()->activeSelf(); }

void EvolutionMaterialView::SetVisible(bool visible) {
    if (image) image->gameObject()->SetActive(visible);
}

void EvolutionMaterialView::SetQuantity(int quantity) {
    recordQuantity = quantity;
    if (textQuantity) textQuantity->text = engine::Format(QuantityFormat, quantity);
}

std::string EvolutionMaterialView::Name() const { return recordItem ? recordItem->name : std::string(); }

void EvolutionMaterialView::SetName(const std::string& name) {
    if (textName) textName->text = name;
}

// Writes the setting at once; Refresh calls this only while the flag is off, which avoids a write
// on each pass.
void EvolutionMaterialView::SetForeverDisplayable(bool value) {
    foreverDisplayable = value;
    Prefs::Set(PrefsKeys::EvolutionMaterialDisplayableItem(recordItem ? recordItem->id : 0), value);
}

}  // namespace game
