#pragma once
#include <optional>
#include <string>

#include "data/MasterCharacters.h"
#include "data/UserTables.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace game {

// One material of the evolution box: its icon (loaded from the bundles, set when it arrives), the
// quantity the recipe asks for and the quantity the player holds (0 without a row).
class EvolutionRecipeItemView : public ComponentBase {
    ENGINE_COMPONENT(EvolutionRecipeItemView)

    static constexpr const char* RequiredQuantityKey = "EvolutionMaterialRequiredQuantity";
    static constexpr const char* PossessionQuantityKey = "EvolutionMaterialPossessionQuantity";

    engine::Ref<engine::Text> requiredCount;
    engine::Ref<engine::Text> possessionCount;
    engine::Ref<engine::Image> icon;

    // Hidden without a recipe line.
    void SetData(const std::optional<FollowerEvolutionRecipeItem>& recipeItem, const std::optional<UserItem>& userItem);
};

}  // namespace game
