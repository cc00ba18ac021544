/*
 * Answers questions about a unit's settings: a search through its abilities, the HP thresholds of
 * its knockbacks, and asset addresses built on demand from the skeleton path. The address getters
 * fill a stored field, so a later change of skeletonPath does not refresh an address already
 * there.
 */
#include "battle/rules/BattleSoldierSettings.h"

#include <algorithm>

#include "engine/TextFormat.h"

namespace game {

bool BattleSoldierSettings::HasAbility(AbilityType type) const { return FindAbility(type) != nullptr; }

const BattleSoldierSettings::AbilitySettings* BattleSoldierSettings::FindAbility(AbilityType type) const {
    // The result points into the vector, so changing the abilities can leave it dangling.
    for (const AbilitySettings& ability : abilities)
        if (ability.type == type) return &ability;
    return nullptr;
}

std::vector<int> BattleSoldierSettings::GetKnockbackHPList() const {
    std::vector<int> list;
    FillKnockbackHPList(list);
    return list;
}

void BattleSoldierSettings::FillKnockbackHPList(std::vector<int>& list) const {
    list.clear();
    if (knockbackCount <= 0) return;
    // With hp 100 and 3 knockbacks the step is 33 and the list 66, 33, 0. The return above also
    // keeps this from dividing by zero.
    int step = hp / knockbackCount;
    list.reserve(static_cast<size_t>(knockbackCount));
    for (int i = knockbackCount - 1; i >= 0; --i) list.push_back(i * step);
}

const std::string& BattleSoldierSettings::SkeletonDataAssetURI() {
    if (skeletonDataAssetURI.empty()) skeletonDataAssetURI = CharacterAssetURI::GetSkeletonDataURI(skeletonPath);
    return skeletonDataAssetURI;
}

const std::string& BattleSoldierSettings::ThumbnailAssetURI() {
    if (thumbnailAssetURI.empty()) thumbnailAssetURI = CharacterAssetURI::GetThumbnailURI(skeletonPath);
    return thumbnailAssetURI;
}

const std::string& BattleEnemySoldierSettings::BossCutinAssetURI() {
    if (bossCutinAssetURI.empty()) bossCutinAssetURI = CharacterAssetURI::GetBossCutinURI(skeletonPath);
    return bossCutinAssetURI;
}

}  // namespace game
