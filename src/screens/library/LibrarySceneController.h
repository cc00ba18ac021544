#pragma once
// The library list ("Library"): a follower tab and an enemy tab, each a grid of thumbnails in rows
// of six with its filter button. Follower entries stand for whole tribe groups, shown darkened until
// registered (absent until then when the group is secret), with a NEW mark while a form is unread;
// enemies appear once met. A tapped thumbnail opens "LibraryDetail" with the tab's shown list.
#include <memory>

#include "engine/Object.h"
#include "engine/Task.h"
#include "screens/library/LibraryData.h"
#include "ui/MainSceneController.h"
#include "ui/UITabController.h"

namespace engine {
class GameObject;
}

namespace game {

class LibraryListFilterController;
class LibraryListScrollView;

class LibraryListTabController : public UITabController {
    ENGINE_COMPONENT(LibraryListTabController)

public:
    enum class LibraryListTabType : int { Folowers = 0, Enemies = 1 };

    LibraryListTabType CurrentTabType = LibraryListTabType::Folowers;
    std::function<void(int tabIndex)> OnTabSelectCallback = [](int) {};

    void Init(LibraryListTabType tabType, std::function<void(int)> tabSelectCallback);
    const std::vector<engine::Ref<UITab>>& TabList() const { return tabList; }

private:
    void OnTabSelected(int index);
    bool subscribed_ = false;
};

class LibrarySceneController : public MainSceneController {
    ENGINE_COMPONENT(LibrarySceneController)

public:
    static constexpr const char* SceneName = "Library";
    static constexpr const char* DetailSceneName = "LibraryDetail";
    static constexpr int Music = 3;
    static constexpr int TRIBE_MIN_STEP_ID = LibraryEntries::TRIBE_MIN_STEP_ID;
    static constexpr int CHARA_LEVEL = LibraryEntries::CHARA_LEVEL;

    engine::Ref<LibraryListTabController> tabController;
    engine::Ref<engine::GameObject> followerBg, enemyBg;
    engine::Ref<LibraryListScrollView> followerLibraryListView, enemyLibraryListView;
    engine::Ref<LibraryListFilterController> filterController;

    std::shared_ptr<LibraryRecordData> libraryRecordData;
    LibraryListSceneData libraryListSceneData;
    SharedLibraryDataList followerLibraryDataList = std::make_shared<LibraryDataList>();
    SharedLibraryDataList enemyLibraryDataList = std::make_shared<LibraryDataList>();

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneDidAppearEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneWillAppear() override;
    engine::Task<> SceneDidAppear() override;

    void InitControl();
    void InitDataSync();
    void UpdateDataSync();
    void UpdateControl();
    void ChangeBg(int index);
    void ChangeListView(int index);
    void OnTabChange(int index);
    void FilterChangeCallback(bool isFollower, SharedLibraryDataList list);
    engine::Task<> UpdateFollowerListView();
    engine::Task<> UpdateEnemyListView();
    void OnLibraryDetailTransition(int dataIndex);

private:
    static engine::Task<> UpdateListView(engine::Ref<LibraryListScrollView> view, SharedLibraryDataList list);
};

}  // namespace game
