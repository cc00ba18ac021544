/*
 * Fills one material line of the evolution box: the counts are set at once, while the icon follows
 * when its load completes.
 */
#include "screens/roster/EvolutionRecipeItemView.h"

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SpriteResource.h"
#include "ui/LocalizedText.h"

namespace game {

void EvolutionRecipeItemView::SetData(const std::optional<FollowerEvolutionRecipeItem>& recipeItem,
                                      const std::optional<UserItem>& userItem) {
    // The view switches itself back on below, so it can be filled again after an empty call.
    if (!recipeItem) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    const int resource = Item::GetResourceID(recipeItem->require_item_id);
    // The load may finish after this view is gone, since the list destroys its copies on each
    // rebuild; the callback therefore checks the Ref first. A failed load leaves the current icon
    // in place.
    engine::Ref<EvolutionRecipeItemView> self(this);
    Asset::LoadAsync<SpriteResource>(AssetURI::Items::item_Arg0_item_Arg1(resource, resource),
                                     [self](SpriteResource* loaded) {
                                         if (!self || !self->icon || !loaded) return;
                                         if (std::shared_ptr<engine::Sprite> sprite = loaded->GetSprite())
                                             self->icon->sprite = sprite;
                                     });
    if (requiredCount) requiredCount->text = LocalizedText::GetTextFormat(RequiredQuantityKey, recipeItem->quantity);
    if (possessionCount)
        possessionCount->text = LocalizedText::GetTextFormat(PossessionQuantityKey, userItem ? userItem->quantity : 0);
}

}  // namespace game
