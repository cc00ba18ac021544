/*
 * Connects the two filter dialogs to the library's lists. Init creates one settings object per
 * tab, subscribes a filter run to its change event and passes it to the dialog, so dialog and
 * controller work on the same object. A change, or ChangeAction, filters the stored origin list
 * and sends the result to the callback. The origin lists must therefore be set before the run that
 * should use them.
 */
#include "screens/library/LibraryListFilterController.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"

namespace game {

void LibraryListFilterController::Init(std::function<void(bool, SharedLibraryDataList)> filterChangeCallback) {
    OnFilterChangeCallback = std::move(filterChangeCallback);
    followerSettings_ = std::make_shared<FollowerFilterSettings>();
    enemySettings_ = std::make_shared<EnemyFilterSettings>();
    engine::Ref<LibraryListFilterController> self(this);
    // The handler tests its Ref first, so it does nothing once the controller is gone, even if
    // someone who got the settings from FollowerSettings() still holds them.
    followerSettings_->OnChanged += [self] {
        if (self) self->RunFollowerFilter();
    };
    enemySettings_->OnChanged += [self] {
        if (self) self->RunEnemyFilter();
    };
    if (followerFilterUI) followerFilterUI->Initialize(followerSettings_);
    if (enemyFilterUI) enemyFilterUI->Initialize(enemySettings_);
}

// Does nothing before Init, when both settings pointers are still null.
void LibraryListFilterController::ChangeAction() {
    if (followerSettings_) followerSettings_->ActionChangedCallback();
    if (enemySettings_) enemySettings_->ActionChangedCallback();
}

void LibraryListFilterController::ChangeFilter(int index) {
    if (followerFilterUI) followerFilterUI->gameObject()->SetActive(index == 0);
    if (enemyFilterUI) enemyFilterUI->gameObject()->SetActive(index == 1);
}

SharedLibraryDataList LibraryListFilterController::FilterFollowers(const SharedLibraryDataList& origin,
                                                                   const FollowerFilterSettings& settings) {
    const std::vector<Rarity> rarities = settings.GetEnabledRarities();
    const std::vector<AbilityType> abilities = settings.GetEnabledAbilities();
    const bool targets = !settings.GetEnabledFilterTargetTypes().empty();
    if (rarities.empty() && abilities.empty() && !targets) return origin;
    auto result = std::make_shared<LibraryDataList>();
    // The origin list is dereferenced unchecked from here on, so it must not be null once a
    // criterion is active.
    for (const LibraryDataPtr& entry : *origin) {
        if (!entry->FollowerData) continue;
        if (!rarities.empty() && std::find(rarities.begin(), rarities.end(), entry->FollowerData->rarity) == rarities.end())
            continue;
        // For example, with abilities A and B enabled, a follower having B and C passes, while one
        // having only C, or none, is dropped.
        if (!abilities.empty() &&
            std::none_of(entry->FollowerAbilitys.begin(), entry->FollowerAbilitys.end(), [&](const FollowerAbility& a) {
                return std::find(abilities.begin(), abilities.end(), a.ability_type) != abilities.end();
            }))
            continue;
        if (targets && !settings.IsAbilityTargetSelectCheck(entry->FollowerTargetAttributes)) continue;
        result->push_back(entry);
    }
    return result;
}

SharedLibraryDataList LibraryListFilterController::FilterEnemies(const SharedLibraryDataList& origin,
                                                                 const EnemyFilterSettings& settings) {
    if (settings.GetEnabledAttributeTypes().empty()) return origin;
    auto result = std::make_shared<LibraryDataList>();
    for (const LibraryDataPtr& entry : *origin)
        if (settings.IsEnemyAttributeSelectCheck(entry->EnemyAttributes)) result->push_back(entry);
    return result;
}

// Relies on followerSettings_ being set, which holds because the settings' own event triggers the
// run.
void LibraryListFilterController::RunFollowerFilter() {
    followerLibraryDataList = FilterFollowers(originFollowerLibraryDataList, *followerSettings_);
    OnFilterChangeCallback(true, followerLibraryDataList);
}

// Stores the result before the callback, so a receiver that reads enemyLibraryDataList sees the
// new list.
void LibraryListFilterController::RunEnemyFilter() {
    enemyLibraryDataList = FilterEnemies(originEnemyLibraryDataList, *enemySettings_);
    OnFilterChangeCallback(false, enemyLibraryDataList);
}

}  // namespace game
