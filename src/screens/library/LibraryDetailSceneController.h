#pragma once
// The library detail ("LibraryDetail"): one entry at a time on a pager of character pages, with its
// name, reading, rarity, description and status, and for followers opened from the list a row of
// evolution-step thumbnails. Arrows and swipes page through the list the screen was opened with.
// The first time a registered, unread follower form is shown while the server is reachable, the
// reading goes to the server ("/library/read") and the reward it granted is shown once the answer's
// operations are applied. While that request runs the pager takes no touches; they come back when
// the reward box is dismissed, when the reward cannot be found, and when the request is dropped or
// fails. Its appearance waits for the first character to load; leaving before it has (the back key,
// the floating back button) ends that wait with the screen.
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Task.h"
#include "screens/library/LibraryData.h"
#include "ui/MainSceneController.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class IAPIRequest;
class LibraryDetailAnimationController;
class LibraryDetailCharaCellView;
class LibraryDetailCharaInfoView;
class LibraryDetailCharaScrollView;
class LibraryDetailCharaStatusView;
class LibraryDetailWindowController;
class TooltipSceneController;

struct LibraryDetailSceneData {
    bool IsFollowerData = false;
    std::shared_ptr<game::LibraryRecordData> LibraryRecordData;
    SharedLibraryDataList LibraryDataList = std::make_shared<game::LibraryDataList>();
    game::LibraryDataList CurrentLibraryDetailDataList;
    game::LibraryDataList NextLibraryDetailDataList;
    game::LibraryDataList PrevLibraryDetailDataList;
};

class LibraryDetailSceneController : public MainSceneController {
    ENGINE_COMPONENT(LibraryDetailSceneController)

public:
    static constexpr const char* SceneName = "LibraryDetail";
    static constexpr const char* SCENE_ARGUMENTS_IS_FOLLOWER = "is_follower";
    static constexpr const char* SCENE_ARGUMENTS_DATA_INDEX = "data_index";
    static constexpr const char* SCENE_ARGUMENTS_LIBRARY_DATA_LIST = "library_data_list";
    static constexpr const char* SCENE_ARGUMENTS_LIBRARY_RECORD_DATA = "library_record_data";
    static constexpr const char* SCENE_ARGUMENTS_CHARA_ID = "chara_id";
    static constexpr int CHARA_LEVEL = LibraryEntries::CHARA_LEVEL;
    static constexpr int ENEMY_STRENGTH_RATE = 100;
    static constexpr int Music = 3;
    static constexpr const char* RewardMissingLog = "報酬データがみつかりません。報酬ID：{0}";
    enum class PageMoveDirectionType : int { NEXT = 0, PREV = 1 };

    engine::Ref<LibraryDetailCharaInfoView> charaInfoView;
    engine::Ref<LibraryDetailAnimationController> animationController;
    engine::Ref<LibraryDetailCharaScrollView> charaScrollView;
    engine::Ref<LibraryDetailCharaStatusView> charaStatusView;
    engine::Ref<LibraryDetailWindowController> windowControler;
    engine::Ref<engine::Text> charaDescriptionLbl;
    engine::Ref<engine::Button> charaChangeLeftArrowBtn, charaChangeRightArrowBtn;
    engine::Ref<engine::GameObject> followerBg, enemyBg, charaLevelHelpObj;

    int currentDataSelectIndex = 0;
    int maxDataSelectIndex = 0;
    int currentThumbnailSelectIndex = 0;
    std::string freeGemName, freeGemCountName;
    std::shared_ptr<const Follower> rewardFollowerData;
    LibraryDetailSceneData libraryDetailSceneData;
    bool isLibraryListTransition = true;

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneDidAppearEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneWillAppear() override;
    engine::Task<> SceneDidAppear() override;
    void SceneUpdate(float deltaTime) override;

    bool CheckLibraryListTransition() const;
    void ReceiveSceneDataParam();
    void SyncFollowerData(int charaId);
    void SyncEnemyData(int charaId);
    void Init();
    LibraryDataList GetLibraryData(int index);
    void InitLoadListData();
    void SetNextLibraryData();
    void SetPrevLibraryData();
    void UpdateVisibleArrow();
    void UpdateCharaThumbnail();
    void ChangeBg();
    void ChangeDragAction(bool isDragging);
    void UpdateScrollViewCurrentCell();
    void UpdateScrollViewNextData();
    void UpdateScrollViewPrevData();
    void UpdateCharaView();
    void UpdateDisp();
    void UpdateCharaDescription();
    void UpdateCharaStatus();
    void UpdateCharaNameArea();
    void SetAnimationArea();
    bool IsDataEndOrFirst() const;
    void HideTooltip();
    void OnNextPage();
    void OnPrevPage();
    void OnNextPageComplete(LibraryDetailCharaCellView* cell);
    void OnPrevPageComplete(LibraryDetailCharaCellView* cell);
    void MovePage(PageMoveDirectionType direction);
    void UpdateDataLoad(PageMoveDirectionType direction);
    void OnThumbnailClickCallback(int dataIndex);
    bool IsGetLibraryReward() const;
    void GetLibraryReward();
    void OnLibraryRewardAPIComplete();
    void OpenLibraryRewardDialog();

    // The shown step, none without one.
    LibraryDataPtr ShownEntry() const;
    // A read request is under way or its reward box is open.
    bool IsRewardPending() const { return rewardFollowerData != nullptr; }

private:
    engine::Task<> PageMoveTask(PageMoveDirectionType direction, engine::Ref<LibraryDetailCharaCellView> cell);
    engine::Task<> ThumbnailTask(int dataIndex);
    engine::Task<> WaitCurrentPageAndApplyPreview(engine::Ref<LibraryDetailCharaCellView> cell);
    void ApplyWrapAround();
    void PlacePages();
    bool pagesPlaced_ = false;
    void GiveTouchesBack();
    engine::Ref<TooltipSceneController> tooltipSceneController;
    // The read request under way; it expires when the request queue lets go of it.
    std::weak_ptr<IAPIRequest> rewardRequest_;
    bool rewardCompleted_ = false;
};

}  // namespace game
