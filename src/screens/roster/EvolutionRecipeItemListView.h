#pragma once
#include <vector>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"
#include "screens/roster/EvolutionRecipeItemView.h"

namespace game {

class EvolutionViewData;

// The materials of the evolution box: one copy of the material template per recipe line, with the
// check mark and the highlight shown exactly when every material is held in the quantity the
// evolution spends. Hidden for a step without materials.
class EvolutionRecipeItemListView : public ComponentBase {
    ENGINE_COMPONENT(EvolutionRecipeItemListView)

    engine::Ref<EvolutionRecipeItemView> originalRecipeItemView;
    engine::Ref<engine::Image> check;
    engine::Ref<engine::Image> innerBackground;

    void SetData(const EvolutionViewData& evolutionViewData);

    // The copies made by the last SetData, in recipe order.
    const std::vector<engine::Ref<EvolutionRecipeItemView>>& ItemViews() const { return itemViews; }

private:
    std::vector<engine::Ref<EvolutionRecipeItemView>> itemViews;
};

}  // namespace game
