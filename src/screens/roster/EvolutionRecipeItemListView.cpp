/*
 * Rebuilds the list of required materials from scratch on each SetData: the old copies are
 * destroyed, new ones are cloned from the template, and the marks for a complete set are updated.
 */
#include "screens/roster/EvolutionRecipeItemListView.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "screens/roster/EvolutionViewData.h"

namespace game {

void EvolutionRecipeItemListView::SetData(const EvolutionViewData& data) {
    for (const engine::Ref<EvolutionRecipeItemView>& made : itemViews)
        if (made) engine::Destroy(made->gameObject());
    // Cleared before the early return, so a step without materials leaves no references to
    // destroyed copies.
    itemViews.clear();
    if (data.EvolutionItems.empty()) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (originalRecipeItemView) {
        // The template itself must not show as an extra line. It is switched off before cloning,
        // so each copy has to be switched on.
        originalRecipeItemView->gameObject()->SetActive(false);
        engine::Transform* parent = originalRecipeItemView->transform()->parent();
        for (const EvolutionViewData::EvolutionItem& item : data.EvolutionItems) {
            EvolutionRecipeItemView* view = engine::Instantiate(originalRecipeItemView.Get(), parent);
            view->gameObject()->SetActive(true);
            view->SetData(item.RecipeItem, item.UserItem);
            itemViews.emplace_back(view);
        }
    }
    const bool enough = data.IsMaterialEnough();
    if (check) check->gameObject()->SetActive(enough);
    if (innerBackground) innerBackground->gameObject()->SetActive(enough);
}

}  // namespace game
