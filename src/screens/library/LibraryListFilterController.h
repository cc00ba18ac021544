#pragma once
// The filters of the library list: the follower tab's and the enemy tab's filter button with the
// follower and enemy filter dialogs of the roster. The settings live as long as the screen; each run
// starts from the tab's origin list and keeps the entries that pass every active criterion (any
// enabled value of a criterion suffices; a criterion with nothing enabled keeps everything). A
// dialog's OK reruns its own tab's filter; ChangeAction runs both.
#include <functional>
#include <memory>

#include "engine/Object.h"
#include "framework/ComponentBase.h"
#include "screens/library/LibraryData.h"
#include "screens/roster/FollowerFilterSettings.h"
#include "screens/roster/FollowerFilterUI.h"

namespace game {

class LibraryListFilterController : public ComponentBase {
    ENGINE_COMPONENT(LibraryListFilterController)

public:
    engine::Ref<FollowerFilterUI> followerFilterUI;
    engine::Ref<EnemyFilterUI> enemyFilterUI;
    SharedLibraryDataList followerLibraryDataList = std::make_shared<LibraryDataList>();
    SharedLibraryDataList enemyLibraryDataList = std::make_shared<LibraryDataList>();
    SharedLibraryDataList originFollowerLibraryDataList = std::make_shared<LibraryDataList>();
    SharedLibraryDataList originEnemyLibraryDataList = std::make_shared<LibraryDataList>();
    std::function<void(bool isFollower, SharedLibraryDataList result)> OnFilterChangeCallback = [](bool, SharedLibraryDataList) {};

    // New settings for both tabs, each rerunning its tab's filter when changed, handed to the buttons.
    void Init(std::function<void(bool, SharedLibraryDataList)> filterChangeCallback);
    // Both filters run at once.
    void ChangeAction();
    // The follower button on tab 0, the enemy button on tab 1.
    void ChangeFilter(int index);
    void SetFollowerData(SharedLibraryDataList list) { originFollowerLibraryDataList = std::move(list); }
    void SetEnemyData(SharedLibraryDataList list) { originEnemyLibraryDataList = std::move(list); }

    std::shared_ptr<FollowerFilterSettings> FollowerSettings() const { return followerSettings_; }
    std::shared_ptr<EnemyFilterSettings> EnemySettings() const { return enemySettings_; }

    // The filters on a list: the origin list itself when no criterion is active, else a new list in
    // the origin's order.
    static SharedLibraryDataList FilterFollowers(const SharedLibraryDataList& origin, const FollowerFilterSettings& settings);
    static SharedLibraryDataList FilterEnemies(const SharedLibraryDataList& origin, const EnemyFilterSettings& settings);

private:
    void RunFollowerFilter();
    void RunEnemyFilter();
    std::shared_ptr<FollowerFilterSettings> followerSettings_;
    std::shared_ptr<EnemyFilterSettings> enemySettings_;
};

}  // namespace game
