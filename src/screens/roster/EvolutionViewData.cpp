/*
 * Takes a snapshot of what a follower's next evolution needs and answers from that copy whether it
 * may happen. MakeFromBeforeFollower does all the table reads, and the condition methods look just
 * at the stored fields. After the player's level, items, stages or experience change, a new object
 * has to be made to see it.
 */
#include "screens/roster/EvolutionViewData.h"

#include <limits>
#include <map>

#include "data/DatabaseAccess.h"

namespace game {

std::optional<EvolutionViewData> EvolutionViewData::MakeFromBeforeFollower(std::shared_ptr<const Follower> before) {
    if (!before) return std::nullopt;
    std::optional<game::UserFollower> owned = game::UserFollower::GetFromFollower(before.get());
    if (!owned) return std::nullopt;
    // The largest int goes in here instead of the follower's own level, which is compared
    // separately in CanEvolutionLevel.
    std::optional<FollowerTribe> next = before->GetNextStepTribe(std::numeric_limits<int>::max(), false);
    if (!next) return std::nullopt;
    std::shared_ptr<const Follower> after = next->GetFollower();
    if (!after) return std::nullopt;

    EvolutionViewData data;
    // The pointer is moved only now because the lookups above still read through it.
    data.BeforeEvolutionFollower = std::move(before);
    data.UserFollower = *owned;
    data.Tribe = *next;
    data.AfterEvolutionFollower = std::move(after);
    // If no row matches, the recipe stays empty, no materials are collected and RequiredExperience
    // gives 0.
    for (const game::FollowerEvolutionRecipe& recipe : DatabaseAccess::SelectFrom<game::FollowerEvolutionRecipe>())
        if (recipe.id == data.Tribe.follower_evolution_recipe_id) {
            data.FollowerEvolutionRecipe = recipe;
            break;
        }
    const int stageId = data.Tribe.evolution_condition_stage_id;
    if (stageId != 0)
        for (const Stage& stage : DatabaseAccess::SelectFrom<Stage>())
            if (stage.id == stageId) {
                data.RequiredClearStage = stage;
                break;
            }
    data.RequiredClearStageName = data.Tribe.evolution_condition_stage_name;
    for (const UserStage& progress : DatabaseAccess::SelectFrom<UserStage>()) {
        if (progress.stage_id != stageId) continue;
        // The first matching row is kept, but the loop goes on because a later one may be the
        // cleared one. With rows "open, cleared" the first is stored and stageCleared still
        // becomes true.
        if (!data.RequiredClearUserStage) data.RequiredClearUserStage = progress;
        // A stage keeps a row per schedule and level; clearing any of them meets the condition.
        if (progress.is_cleared) data.stageCleared = true;
    }
    if (data.FollowerEvolutionRecipe) {
        // The player's items are read once here, not again for each recipe line.
        const std::vector<game::UserItem> held = DatabaseAccess::SelectFrom<game::UserItem>().ToList();
        for (const FollowerEvolutionRecipeItem& line : DatabaseAccess::SelectFrom<FollowerEvolutionRecipeItem>()) {
            if (line.group_id != data.FollowerEvolutionRecipe->follower_evolution_recipe_item_group_id) continue;
            EvolutionItem item;
            item.RecipeItem = line;
            for (const game::UserItem& row : held)
                if (row.item_id == line.require_item_id) {
                    item.UserItem = row;
                    break;
                }
            data.EvolutionItems.push_back(std::move(item));
        }
    }
    if (std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared()) data.playerExperience = status->exp;
    return data;
}

bool EvolutionViewData::CanEvolutionLevel() const {
    // Plus counts like levels: level 40 with plus 5 meets a condition of 45.
    return UserFollower.level + UserFollower.plus >= Tribe.evolution_condition_level;
}

bool EvolutionViewData::ClearedRequiredClearStage() const { return !RequiredClearStage || stageCleared; }

bool EvolutionViewData::IsExpEnough() const { return playerExperience >= RequiredExperience(); }

bool EvolutionViewData::IsMaterialEnough() const {
    // The evolution spends every line, so a material listed twice needs both quantities.
    std::map<int, std::int64_t> required;
    std::map<int, int> owned;
    for (const EvolutionItem& item : EvolutionItems) {
        required[item.RecipeItem.require_item_id] += item.RecipeItem.quantity;
        // The owned amount is assigned, not added, since repeated lines refer to the same stock.
        // Lines of 3 and 2 for one item with 4 held give 5 required against 4 owned, so the check
        // fails.
        owned[item.RecipeItem.require_item_id] = item.OwnedQuantity();
    }
    for (const auto& [itemId, quantity] : required)
        if (owned[itemId] < quantity) return false;
    return true;
}

}  // namespace game
