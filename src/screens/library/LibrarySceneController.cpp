/*
 * Drives the library screen, with its follower and enemy tabs. Loading wires the views, tabs and
 * filters and creates the record data; each appearance then refills the records, rebuilds both
 * lists, filters them and reloads the grids. Filter results come back through
 * FilterChangeCallback, which replaces the list that the grid shows and the detail screen
 * receives. The wiring has to precede the first appearance, since ChangeAction needs the filter
 * settings that Init creates.
 */
#include "screens/library/LibrarySceneController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/SceneArguments.h"
#include "framework/SceneStacker.h"
#include "screens/header/HeaderSceneController.h"
#include "screens/library/LibraryDetailSceneController.h"
#include "screens/library/LibraryListFilterController.h"
#include "screens/library/LibraryListScrollView.h"
#include "ui/UITab.h"

namespace game {

// ---- tabs

void LibraryListTabController::Init(LibraryListTabType tabType, std::function<void(int)> tabSelectCallback) {
    SetInitializeOnStart(false);
    // Copied before Initialize(), which may leave tabList empty; the loop below adds the tabs from
    // this copy.
    std::vector<engine::Ref<UITab>> tabs = tabList;
    Initialize();
    // The screen's objects are still inactive while it loads: the tabs made by the layout are then
    // added in their order.
    if (tabList.empty())
        for (const engine::Ref<UITab>& tab : tabs)
            if (tab) AddTab(tab.Get());
    OnTabSelectCallback = std::move(tabSelectCallback);
    CurrentTabType = tabType;
    for (size_t i = 0; i < tabList.size(); ++i)
        if (tabList[i]) tabList[i]->SetSelected(static_cast<int>(i) == static_cast<int>(tabType));
    // A second Init replaces the callback but must not subscribe again, or one tab press would be
    // reported twice. The handler reads OnTabSelectCallback when it runs, so it uses the new one.
    if (subscribed_) return;
    subscribed_ = true;
    engine::Ref<LibraryListTabController> self(this);
    OnSelected += [self](int index) {
        if (self) self->OnTabSelected(index);
    };
}

void LibraryListTabController::OnTabSelected(int index) {
    // Stored before the callback, so the receiver already sees the new tab. The cast requires the
    // tabs to be in the order of LibraryListTabType.
    CurrentTabType = static_cast<LibraryListTabType>(index);
    OnTabSelectCallback(index);
}

// ---- the screen

engine::Task<> LibrarySceneController::SceneDidLoad() {
    InitControl();
    InitDataSync();
    co_return;
}

engine::Task<> LibrarySceneController::SceneWillAppear() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::BGM(Music), false);
    engine::Task<> base = MainSceneController::SceneWillAppear();
    co_await base;
}

engine::Task<> LibrarySceneController::SceneDidAppear() {
    // The data comes first, because UpdateControl hands the current lists to the grids.
    UpdateDataSync();
    UpdateControl();
    SceneStacker* stacker = SceneStacker::Instance();
    if (auto* header = stacker ? stacker->FindSceneController<HeaderSceneController>() : nullptr)
        header->SetSceneNameAtKey(SceneName);
    engine::Task<> base = MainSceneController::SceneDidAppear();
    co_await base;
}

void LibrarySceneController::InitControl() {
    engine::Ref<LibrarySceneController> self(this);
    // Both grids share this handler; the index alone doesn't say which list it belongs to, so
    // OnLibraryDetailTransition asks the tab controller.
    auto open = [self](int dataIndex) {
        if (self) self->OnLibraryDetailTransition(dataIndex);
    };
    if (followerLibraryListView) followerLibraryListView->Init(open);
    if (enemyLibraryListView) enemyLibraryListView->Init(open);
    if (tabController)
        tabController->Init(LibraryListTabController::LibraryListTabType::Folowers, [self](int index) {
            if (self) self->OnTabChange(index);
        });
    if (filterController)
        filterController->Init([self](bool isFollower, SharedLibraryDataList list) {
            if (self) self->FilterChangeCallback(isFollower, std::move(list));
        });
}

// Creates the record object that UpdateDataSync dereferences unchecked, so this must run before
// the first appearance.
void LibrarySceneController::InitDataSync() {
    libraryRecordData = std::make_shared<LibraryRecordData>();
    libraryListSceneData = LibraryListSceneData::Take();
}

void LibrarySceneController::UpdateDataSync() {
    // Refilled first, because the follower entries are built from the records; the enemy entries
    // use only the scene data.
    libraryRecordData->Refill();
    auto followers = std::make_shared<LibraryDataList>(LibraryEntries::Followers(libraryListSceneData, *libraryRecordData));
    auto enemies = std::make_shared<LibraryDataList>(LibraryEntries::Enemies(libraryListSceneData));
    // The unfiltered lists stand if there is no filter controller. Otherwise ChangeAction answers
    // through FilterChangeCallback, which puts the filtered lists in their place. The origin lists
    // must be set before that call, or it would filter the old ones.
    followerLibraryDataList = followers;
    enemyLibraryDataList = enemies;
    if (filterController) {
        filterController->SetFollowerData(followers);
        filterController->SetEnemyData(enemies);
        filterController->ChangeAction();
    }
}

void LibrarySceneController::UpdateControl() {
    // Without a tab controller the screen shows the follower side.
    const int tab = tabController ? static_cast<int>(tabController->CurrentTabType) : 0;
    ChangeBg(tab);
    StartCoroutine(UpdateFollowerListView());
    StartCoroutine(UpdateEnemyListView());
    ChangeListView(tab);
}

void LibrarySceneController::ChangeBg(int index) {
    if (followerBg) followerBg->SetActive(index == 0);
    if (enemyBg) enemyBg->SetActive(index == 1);
}

void LibrarySceneController::ChangeListView(int index) {
    if (followerLibraryListView) followerLibraryListView->gameObject()->SetActive(index == 0);
    if (enemyLibraryListView) enemyLibraryListView->gameObject()->SetActive(index == 1);
}

// Only switches what is visible; both grids keep their lists, so changing tabs needs no filter run
// or reload.
void LibrarySceneController::OnTabChange(int index) {
    ChangeBg(index);
    ChangeListView(index);
    if (filterController) filterController->ChangeFilter(index);
}

void LibrarySceneController::FilterChangeCallback(bool isFollower, SharedLibraryDataList list) {
    if (isFollower) {
        // Stored before the coroutine starts, since UpdateFollowerListView reads the member.
        followerLibraryDataList = std::move(list);
        StartCoroutine(UpdateFollowerListView());
    } else {
        enemyLibraryDataList = std::move(list);
        StartCoroutine(UpdateEnemyListView());
    }
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle across the wait.
engine::Task<> LibrarySceneController::UpdateListView(engine::Ref<LibraryListScrollView> view, SharedLibraryDataList list) {
    if (!view) co_return;
    view->SetList(std::move(list));
    co_await engine::NextFrame{};
    // Tested again, as the view may have been destroyed during the frame's wait.
    if (view) view->ReloadData();
}

engine::Task<> LibrarySceneController::UpdateFollowerListView() {
    return UpdateListView(followerLibraryListView, followerLibraryDataList);
}

engine::Task<> LibrarySceneController::UpdateEnemyListView() {
    return UpdateListView(enemyLibraryListView, enemyLibraryDataList);
}

void LibrarySceneController::OnLibraryDetailTransition(int dataIndex) {
    const bool isFollower =
        !tabController || tabController->CurrentTabType == LibraryListTabController::LibraryListTabType::Folowers;
    auto arguments = std::make_shared<SceneArguments>();
    arguments->SetBool(LibraryDetailSceneController::SCENE_ARGUMENTS_IS_FOLLOWER, isFollower);
    arguments->SetInt(LibraryDetailSceneController::SCENE_ARGUMENTS_DATA_INDEX, dataIndex);
    // dataIndex is a position in the filtered list, so that same list must go along: with a filter
    // on, index 4 can be a different entry in the origin list.
    arguments->SetObject(LibraryDetailSceneController::SCENE_ARGUMENTS_LIBRARY_DATA_LIST,
                         isFollower ? followerLibraryDataList : enemyLibraryDataList);
    arguments->SetObject(LibraryDetailSceneController::SCENE_ARGUMENTS_LIBRARY_RECORD_DATA, libraryRecordData);
    // Saved before the push, so that the reload on a later appearance returns each grid to where
    // it was.
    if (followerLibraryListView) followerLibraryListView->SaveScrollPosition();
    if (enemyLibraryListView) enemyLibraryListView->SaveScrollPosition();
    if (SceneStacker* stacker = SceneStacker::Instance()) stacker->Push(DetailSceneName, arguments);
}

}  // namespace game
