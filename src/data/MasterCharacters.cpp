/*
 * Turns a facility type into its description text through a localisation key, and supplies the
 * list of this group's record types.
 */
#include "data/MasterCharacters.h"

#include "ui/LocalizedText.h"

namespace game {

std::string Facility::GetDescription() const {
    return LocalizedText::GetText("FacilityDescription" + ToString(facility_type));
}

const std::vector<RecordType>& MasterCharacterTableTypes() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // A struct added to the header joins the list only when it is also added here.
    static const std::vector<RecordType> types{
        RecordType::Of<Follower>(),
        RecordType::Of<FollowerTribe>(),
        RecordType::Of<FollowerExperience>(),
        RecordType::Of<FollowerAbility>(),
        RecordType::Of<FollowerTargetAttribute>(),
        RecordType::Of<FollowerEvolutionRecipe>(),
        RecordType::Of<FollowerEvolutionRecipeItem>(),
        RecordType::Of<FollowerLibrary>(),
        RecordType::Of<FollowerSaleContent>(),
        RecordType::Of<Enemy>(),
        RecordType::Of<EnemyAbility>(),
        RecordType::Of<EnemyAttribute>(),
        RecordType::Of<EnemyTargetAttribute>(),
        RecordType::Of<EnemyLibrary>(),
        RecordType::Of<Facility>(),
        RecordType::Of<FacilityExperience>(),
        RecordType::Of<Item>(),
        RecordType::Of<RewardContent>(),
    };
    return types;
}

}  // namespace game
