/*
 * Picks the view of a list cell that fits the row's content type and keeps the others inactive.
 * The active flag of the views is the only record of the choice, and Shown reads it back.
 */
#include "screens/shop/MerchandiseViewSwitcher.h"

#include "engine/GameObject.h"
#include "screens/shop/CharacterMerchandiseView.h"
#include "screens/shop/ItemMerchandiseView.h"

namespace game {

void MerchandiseViewSwitcher::SetData(std::shared_ptr<ShopMerchandisesScrollerData> data, int dataIndex) {
    // Hiding everything first leaves at most one view active, and none for a null row.
    for (const auto& view : views)
        if (view && view->gameObject()->activeSelf()) view->gameObject()->SetActive(false);
    if (!data) return;
    const bool follower = data->ContentType() == ContentType::Follower;
    ShopMerchandiseViewBase* chosen = nullptr;
    for (const auto& view : views) {
        if (!view) continue;
        // The view's type decides, not its index, so null entries and another order in the list do
        // no harm.
        const bool isCharacter = dynamic_cast<CharacterMerchandiseView*>(view.Get()) != nullptr;
        if (isCharacter == follower) {
            chosen = view.Get();
            break;
        }
    }
    if (!chosen) return;
    // Init and activation come before SetData, which fills the view.
    chosen->Init();
    chosen->gameObject()->SetActive(true);
    chosen->DataIndex = dataIndex;
    chosen->SetData(std::move(data));
}

ShopMerchandiseViewBase* MerchandiseViewSwitcher::Shown() const {
    for (const auto& view : views)
        if (view && view->gameObject()->activeSelf()) return view.Get();
    return nullptr;
}

}  // namespace game
