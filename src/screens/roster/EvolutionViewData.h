#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MasterCharacters.h"
#include "data/MasterStages.h"
#include "data/UserTables.h"

namespace game {

// What the evolution box shows and decides, read once from the master and user tables when the box
// is filled: the owned follower's next step, its recipe, its stage condition and its materials, with
// the four conditions that must all hold before the evolution may run.
//
// Guards: the stage condition counts as met when any of the player's progress rows of that stage is
// cleared (a stage has a row per schedule and level); a material listed more than once in one recipe
// is checked against the sum of its quantities, since the evolution spends all of them.
class EvolutionViewData {
public:
    // One material: the player's row of it (none when never held) and the recipe's line.
    struct EvolutionItem {
        std::optional<game::UserItem> UserItem;
        FollowerEvolutionRecipeItem RecipeItem;
        int OwnedQuantity() const { return UserItem ? UserItem->quantity : 0; }
    };

    // The data of the owned follower's tribe group, starting from `beforeFollower`. None when the
    // player does not own the group or the follower has no next step.
    static std::optional<EvolutionViewData> MakeFromBeforeFollower(std::shared_ptr<const Follower> beforeFollower);

    std::shared_ptr<const Follower> BeforeEvolutionFollower;
    game::UserFollower UserFollower;
    FollowerTribe Tribe;
    std::shared_ptr<const Follower> AfterEvolutionFollower;
    std::optional<game::FollowerEvolutionRecipe> FollowerEvolutionRecipe;
    std::optional<Stage> RequiredClearStage;
    std::string RequiredClearStageName;
    std::optional<UserStage> RequiredClearUserStage;
    std::vector<EvolutionItem> EvolutionItems;

    bool CanEvolutionLevel() const;
    bool ClearedRequiredClearStage() const;
    bool IsExpEnough() const;
    bool IsMaterialEnough() const;
    bool CanEvolution() const {
        return CanEvolutionLevel() && ClearedRequiredClearStage() && IsExpEnough() && IsMaterialEnough();
    }
    // The recipe's experience; 0 without a recipe.
    int RequiredExperience() const { return FollowerEvolutionRecipe ? FollowerEvolutionRecipe->experience : 0; }

private:
    bool stageCleared = false;
    std::int64_t playerExperience = 0;
};

}  // namespace game
