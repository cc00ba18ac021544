/*
 * Runs the library's detail screen: it takes a list of entries or one character id from the scene
 * arguments and shows one entry at a time in a pager. currentDataSelectIndex picks the entry and
 * currentThumbnailSelectIndex the form within it; the current, next and previous form lists follow
 * from the first. A page change moves the index, then the lists, then the views, and waits for the
 * character to load. Showing an unread follower form also sends a read request, which blocks the
 * window's touches until the reward dialog is dismissed or the request ends without one.
 */
#include "screens/library/LibraryDetailSceneController.h"

#include <algorithm>
#include <any>

#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Selectable.h"
#include "engine/TextFormat.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/SceneArguments.h"
#include "framework/SceneStacker.h"
#include "framework/TooltipSceneController.h"
#include "net/API.h"
#include "net/Endpoints.h"
#include "screens/header/HeaderSceneController.h"
#include "screens/library/LibraryDetailInputStatus.h"
#include "screens/library/LibraryDetailViews.h"
#include "screens/library/LibraryDetailWindow.h"
#include "screens/library/LibraryThumbnailView.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxSimple.h"
#include "ui/ScrollSnap.h"

namespace game {

namespace {

// The pager's page (the current one unless given) shows a character whose preview can play.
SkeletonPlayer* PreviewPlayerOf(LibraryDetailCharaCellView* page) {
    return page && page->IsCharaDisp() && page->IsSkeletonCharaResource() ? page->GetSkletonPlayer() : nullptr;
}

}  // namespace

engine::Task<> LibraryDetailSceneController::SceneDidLoad() {
    // The order matters: ReceiveSceneDataParam branches on isLibraryListTransition, and Init sizes
    // the pager from the list that ReceiveSceneDataParam has filled.
    isLibraryListTransition = CheckLibraryListTransition();
    ReceiveSceneDataParam();
    Init();
    co_return;
}

engine::Task<> LibraryDetailSceneController::SceneWillAppear() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::BGM(Music), false);
    engine::Task<> base = MainSceneController::SceneWillAppear();
    co_await base;
}

engine::Task<> LibraryDetailSceneController::SceneDidAppear() {
    SceneStacker* stacker = SceneStacker::Instance();
    if (auto* header = stacker ? stacker->FindSceneController<HeaderSceneController>() : nullptr)
        header->SetSceneNameAtKey(SceneName);
    if (charaLevelHelpObj) charaLevelHelpObj->SetActive(libraryDetailSceneData.IsFollowerData);
    if (!pagesPlaced_) PlacePages();
    UpdateCharaView();
    engine::Ref<LibraryDetailSceneController> self(this);
    engine::Task<> preview = WaitCurrentPageAndApplyPreview(nullptr);
    co_await preview;
    // The player may leave while the first character is on its way; the rest of the step goes with
    // the screen.
    if (!self) co_return;
    engine::Task<> base = MainSceneController::SceneDidAppear();
    co_await base;
}

// A read request that the queue let go of without completing (dropped, or failed and given up)
// gives the pager its touches back.
void LibraryDetailSceneController::SceneUpdate(float deltaTime) {
    MainSceneController::SceneUpdate(deltaTime);
    // rewardFollowerData marks a request under way, and rewardCompleted_ tells an answered request
    // from a lost one: after an answer the request object may be gone while the reward dialog is
    // still open, and the touches must stay blocked until it closes.
    if (rewardFollowerData && !rewardCompleted_ && rewardRequest_.expired()) {
        engine::Log::Warning("LibraryDetail: the read request of follower " + std::to_string(rewardFollowerData->id) +
                             " ended without an answer");
        GiveTouchesBack();
    }
}

// All four arguments must be there to count as coming from the list; with one missing, the screen
// opens for the single character id.
bool LibraryDetailSceneController::CheckLibraryListTransition() const {
    const std::shared_ptr<SceneArguments> args = Arguments();
    return args && args->HasKey(SCENE_ARGUMENTS_IS_FOLLOWER) && args->HasKey(SCENE_ARGUMENTS_DATA_INDEX) &&
           args->HasKey(SCENE_ARGUMENTS_LIBRARY_DATA_LIST) && args->HasKey(SCENE_ARGUMENTS_LIBRARY_RECORD_DATA);
}

void LibraryDetailSceneController::ReceiveSceneDataParam() {
    const std::shared_ptr<SceneArguments> args = Arguments() ? Arguments() : std::make_shared<SceneArguments>();
    libraryDetailSceneData = LibraryDetailSceneData();
    libraryDetailSceneData.IsFollowerData = args->GetBool(SCENE_ARGUMENTS_IS_FOLLOWER, false);
    if (isLibraryListTransition) {
        currentDataSelectIndex = args->GetInt(SCENE_ARGUMENTS_DATA_INDEX, 0);
        // A null list is not taken over, because the size is read through this pointer further
        // down.
        if (auto list = args->GetObject<SharedLibraryDataList>(SCENE_ARGUMENTS_LIBRARY_DATA_LIST, nullptr))
            libraryDetailSceneData.LibraryDataList = list;
        libraryDetailSceneData.LibraryRecordData =
            args->GetObject<std::shared_ptr<LibraryRecordData>>(SCENE_ARGUMENTS_LIBRARY_RECORD_DATA, nullptr);
    } else {
        currentDataSelectIndex = 0;
        const int charaId = args->GetInt(SCENE_ARGUMENTS_CHARA_ID, 0);
        if (libraryDetailSceneData.IsFollowerData) SyncFollowerData(charaId);
        else SyncEnemyData(charaId);
    }
    // A follower screen opened from the list without record data reads the rows itself, since
    // GetLibraryData needs them to tell which later forms are registered.
    if (!libraryDetailSceneData.LibraryRecordData && libraryDetailSceneData.IsFollowerData) {
        libraryDetailSceneData.LibraryRecordData = std::make_shared<LibraryRecordData>();
        libraryDetailSceneData.LibraryRecordData->Refill();
    }
    const int count = static_cast<int>(libraryDetailSceneData.LibraryDataList->size());
    // std::clamp needs an upper bound not below the lower one, so an empty list is kept away from
    // it. With five entries a passed index of 7 becomes 4.
    if (count > 0) currentDataSelectIndex = std::clamp(currentDataSelectIndex, 0, count - 1);
    else engine::Log::Warning("LibraryDetail: no entry to show");
}

// An unknown id leaves the list empty instead of putting a null entry in it, because
// GetLibraryData uses the entries without a null test.
void LibraryDetailSceneController::SyncFollowerData(int charaId) {
    auto records = std::make_shared<LibraryRecordData>();
    records->Refill();
    libraryDetailSceneData.LibraryRecordData = records;
    libraryDetailSceneData.LibraryDataList = std::make_shared<LibraryDataList>();
    if (LibraryDataPtr entry = LibraryEntries::OneFollower(charaId, *records))
        libraryDetailSceneData.LibraryDataList->push_back(std::move(entry));
}

void LibraryDetailSceneController::SyncEnemyData(int charaId) {
    libraryDetailSceneData.LibraryDataList = std::make_shared<LibraryDataList>();
    if (LibraryDataPtr entry = LibraryEntries::OneEnemy(charaId)) libraryDetailSceneData.LibraryDataList->push_back(std::move(entry));
}

void LibraryDetailSceneController::Init() {
    // The callbacks capture a reference they can test, so a late call after the screen is gone
    // does nothing.
    engine::Ref<LibraryDetailSceneController> self(this);
    if (charaChangeLeftArrowBtn) charaChangeLeftArrowBtn->onClick.Add([self] {
        if (self) self->OnPrevPage();
    });
    if (charaChangeRightArrowBtn) charaChangeRightArrowBtn->onClick.Add([self] {
        if (self) self->OnNextPage();
    });
    freeGemName = LocalizedText::GetText("GemName");
    freeGemCountName = LocalizedText::GetText("CountNameKo");
    ChangeBg();
    // The last valid index, so -1 for an empty list; ViewCreate below gets the count back by
    // adding 1. It must be set before InitLoadListData, which compares against it to find the next
    // entry.
    maxDataSelectIndex = static_cast<int>(libraryDetailSceneData.LibraryDataList->size()) - 1;
    currentThumbnailSelectIndex = 0;
    if (charaInfoView) {
        charaInfoView->Init([self](int index) {
            if (self) self->OnThumbnailClickCallback(index);
        });
        charaInfoView->InitThumbnailToggle(0);
    }
    if (windowControler) windowControler->Init();
    if (animationController) animationController->Init();
    if (charaScrollView) {
        charaScrollView->Init(
            [self](LibraryDetailCharaCellView* cell) {
                if (self) self->OnNextPageComplete(cell);
            },
            [self](LibraryDetailCharaCellView* cell) {
                if (self) self->OnPrevPageComplete(cell);
            });
        charaScrollView->OnScrollerDraggingCallback = [self] {
            if (self) self->ChangeDragAction(true);
        };
        charaScrollView->OnScrollerEndDraggingCallback = [self] {
            if (self) self->ChangeDragAction(false);
        };
        charaScrollView->ViewCreate(maxDataSelectIndex + 1);
    }
    InitLoadListData();
    if (charaInfoView) {
        charaInfoView->VisibleRarity(libraryDetailSceneData.IsFollowerData);
        charaInfoView->VisibleThumnail(isLibraryListTransition && libraryDetailSceneData.IsFollowerData);
    }
    UpdateVisibleArrow();
    UpdateCharaThumbnail();
    PlacePages();
    // These flags are static and outlive a screen, so a page change cut short in an earlier one
    // would otherwise leave the arrows and thumbnails dead here.
    LibraryDetailInputStatus::IsScrollerDragging = false;
    LibraryDetailInputStatus::IsScrollerChanging = false;
}

// The pager on the page of the shown entry. The pages take part in the pager's layout only once the
// screen's objects are active, so this runs again at the first appearance.
void LibraryDetailSceneController::PlacePages() {
    if (!charaScrollView || !charaScrollView->scrollerSnap) return;
    ScrollSnap* snap = charaScrollView->scrollerSnap.Get();
    // Without layout elements there is nothing to place yet; pagesPlaced_ stays false, which makes
    // SceneDidAppear try again.
    if (snap->LayoutElementCount() == 0) return;
    snap->SetContent(snap->LayoutElementCount());
    // The first test also catches a list of one entry or none. Of ten entries (last index 9),
    // index 0 goes to the first position and 9 to the last, while 8 passes 1 and 1 to 7 pass 2.
    if (currentDataSelectIndex <= 0) charaScrollView->SetScrollViewFirstPos();
    else if (currentDataSelectIndex >= maxDataSelectIndex) charaScrollView->SetScrollViewLastPos();
    else charaScrollView->SetScrollViewSelectPos(maxDataSelectIndex - currentDataSelectIndex == 1 ? 1 : 2);
    pagesPlaced_ = true;
}

// Returns the forms behind one list entry: an enemy gives just itself, a follower its tribe group.
// The first place holds the list's own shared entry, so a read mark set on it is seen by whoever
// shares the list, while later forms are built anew from the records. An index outside the list
// gives an empty result.
LibraryDataList LibraryDetailSceneController::GetLibraryData(int index) {
    LibraryDataList result;
    const LibraryDataList& list = *libraryDetailSceneData.LibraryDataList;
    if (index < 0 || index >= static_cast<int>(list.size())) return result;
    const LibraryDataPtr& entry = list[static_cast<size_t>(index)];
    if (!libraryDetailSceneData.IsFollowerData || !entry->FollowerData) {
        result.push_back(entry);
        return result;
    }
    const std::vector<FollowerTribe> group = FollowerTribe::GetGroup(entry->FollowerData->follower_tribe_group_id);
    const LibraryRecordData* records = libraryDetailSceneData.LibraryRecordData.get();
    for (size_t i = 0; i < group.size(); ++i) {
        if (i == 0) {
            entry->IsEvolutionOrigin = true;
            // In the list this mark covers the whole group; here each form carries its own, so it
            // is narrowed to this one.
            entry->IsNew = !entry->IsAlreadRead;
            result.push_back(entry);
            continue;
        }
        auto step = std::make_shared<LibraryData>();
        step->FollowerData = Follower::GetFromID(group[i].follower_id);
        const UserFollowerLibrary* row = records ? records->Find(group[i].follower_id) : nullptr;
        step->IsCharaActive = row != nullptr;
        step->IsAlreadRead = row ? row->is_already_read : true;
        step->IsNew = !step->IsAlreadRead;
        // A form the player has not registered keeps its place in the group but gets no resource
        // path.
        if (row && step->FollowerData) step->ResourcesPath = step->FollowerData->spine_path;
        step->UserCharaLevel = CHARA_LEVEL;
        step->IsEvolutionOrigin = false;
        // Leaving out a missing follower moves the later forms up by one, so a thumbnail index
        // counts places in this result and not tribe steps.
        if (!step->FollowerData) {
            engine::Log::Warning("LibraryDetail: no follower " + std::to_string(group[i].follower_id));
            continue;
        }
        result.push_back(std::move(step));
    }
    return result;
}

void LibraryDetailSceneController::InitLoadListData() {
    libraryDetailSceneData.CurrentLibraryDetailDataList = GetLibraryData(currentDataSelectIndex);
    SetNextLibraryData();
    SetPrevLibraryData();
}

// Past the last entry the list is emptied, which UpdateScrollViewNextData takes as no page to
// fill. With last index 4, index 3 loads entry 4 and index 4 clears the list.
void LibraryDetailSceneController::SetNextLibraryData() {
    if (currentDataSelectIndex + 1 > maxDataSelectIndex) libraryDetailSceneData.NextLibraryDetailDataList.clear();
    else libraryDetailSceneData.NextLibraryDetailDataList = GetLibraryData(currentDataSelectIndex + 1);
}

void LibraryDetailSceneController::SetPrevLibraryData() {
    if (currentDataSelectIndex - 1 < 0) libraryDetailSceneData.PrevLibraryDetailDataList.clear();
    else libraryDetailSceneData.PrevLibraryDetailDataList = GetLibraryData(currentDataSelectIndex - 1);
}

void LibraryDetailSceneController::UpdateVisibleArrow() {
    if (charaChangeLeftArrowBtn) charaChangeLeftArrowBtn->gameObject()->SetActive(currentDataSelectIndex > 0);
    if (charaChangeRightArrowBtn) charaChangeRightArrowBtn->gameObject()->SetActive(currentDataSelectIndex < maxDataSelectIndex);
}

void LibraryDetailSceneController::UpdateCharaThumbnail() {
    if (charaInfoView) charaInfoView->SetCharaThumbnail(libraryDetailSceneData.CurrentLibraryDetailDataList);
}

void LibraryDetailSceneController::ChangeBg() {
    if (followerBg) followerBg->SetActive(libraryDetailSceneData.IsFollowerData);
    if (enemyBg) enemyBg->SetActive(!libraryDetailSceneData.IsFollowerData);
}

// Arrow page changes call this with true as well, and PageMoveTask passes false at their end, so
// thumbnails and animation toggles rest during both kinds of movement.
void LibraryDetailSceneController::ChangeDragAction(bool isDragging) {
    if (charaInfoView) charaInfoView->ChangeThumbnailToggleActive(!isDragging);
    if (animationController) animationController->ChangeMoveAnimationToggleActive(!isDragging);
}

void LibraryDetailSceneController::UpdateScrollViewCurrentCell() {
    const LibraryDataList& current = libraryDetailSceneData.CurrentLibraryDetailDataList;
    if (current.empty() || !charaScrollView) return;
    // A negative index becomes 0 ahead of the cast to an unsigned type, where it would turn huge;
    // index 5 in a group of three shows the last form, 2.
    const size_t index = std::min(static_cast<size_t>(std::max(currentThumbnailSelectIndex, 0)), current.size() - 1);
    charaScrollView->SetCurrentData(current[index]);
}

void LibraryDetailSceneController::UpdateScrollViewNextData() {
    if (!libraryDetailSceneData.NextLibraryDetailDataList.empty() && charaScrollView)
        charaScrollView->SetNextData(libraryDetailSceneData.NextLibraryDetailDataList[0]);
}

void LibraryDetailSceneController::UpdateScrollViewPrevData() {
    if (!libraryDetailSceneData.PrevLibraryDetailDataList.empty() && charaScrollView)
        charaScrollView->SetPrevData(libraryDetailSceneData.PrevLibraryDetailDataList[0]);
}

void LibraryDetailSceneController::UpdateCharaView() {
    UpdateScrollViewCurrentCell();
    UpdateScrollViewNextData();
    UpdateScrollViewPrevData();
    UpdateDisp();
    ApplyWrapAround();
}

// Null for a thumbnail index outside the current forms, so callers must test it;
// UpdateScrollViewCurrentCell clamps the same index instead.
LibraryDataPtr LibraryDetailSceneController::ShownEntry() const {
    const LibraryDataList& current = libraryDetailSceneData.CurrentLibraryDetailDataList;
    if (currentThumbnailSelectIndex < 0 || currentThumbnailSelectIndex >= static_cast<int>(current.size())) return nullptr;
    return current[static_cast<size_t>(currentThumbnailSelectIndex)];
}

void LibraryDetailSceneController::UpdateDisp() {
    UpdateCharaDescription();
    UpdateCharaStatus();
    UpdateCharaNameArea();
    SetAnimationArea();
    // Opening the screen, turning a page and picking a thumbnail all pass here, so each can start
    // the read request. IsGetLibraryReward has checked that the shown entry and its FollowerData
    // exist, which makes the access below valid.
    if (IsGetLibraryReward()) {
        // Touches are blocked before GetLibraryReward runs, because it gives them back at once
        // when it cannot send; the other order would leave them blocked.
        if (windowControler && windowControler->GetCanvas()) windowControler->GetCanvas()->blocksRaycasts = false;
        rewardFollowerData = ShownEntry()->FollowerData;
        GetLibraryReward();
    }
}

void LibraryDetailSceneController::UpdateCharaDescription() {
    LibraryDataPtr shown = ShownEntry();
    std::string text;
    if (shown && shown->FollowerData) text = shown->FollowerData->description;
    else if (shown && shown->EnemyData) text = shown->EnemyData->description;
    if (!charaDescriptionLbl) return;
    charaDescriptionLbl->text = text;
    charaDescriptionLbl->gameObject()->SetActive(!text.empty());
}

void LibraryDetailSceneController::UpdateCharaStatus() {
    LibraryDataPtr shown = ShownEntry();
    if (!shown || !charaStatusView) return;
    if (libraryDetailSceneData.IsFollowerData && shown->FollowerData)
        charaStatusView->UpdateFollowerCharaStatus(*shown->FollowerData, shown->UserCharaLevel);
    else if (shown->EnemyData)
        charaStatusView->UpdateEnemyCharaStatus(*shown->EnemyData);
}

void LibraryDetailSceneController::UpdateCharaNameArea() {
    LibraryDataPtr shown = ShownEntry();
    if (!shown || !charaInfoView) return;
    if (libraryDetailSceneData.IsFollowerData && shown->FollowerData) {
        charaInfoView->UpdateRarity(static_cast<int>(shown->FollowerData->rarity));
        charaInfoView->UpdateFurigana(shown->FollowerData->kana);
        charaInfoView->UpdateCharaName(shown->FollowerData->name);
    } else if (shown->EnemyData) {
        charaInfoView->UpdateFurigana(shown->EnemyData->kana);
        charaInfoView->UpdateCharaName(shown->EnemyData->name);
    }
}

// A preview needs a registered form as well as a page with a skeleton, so an unregistered form
// gets no play area.
void LibraryDetailSceneController::SetAnimationArea() {
    LibraryDataPtr shown = ShownEntry();
    LibraryDetailCharaCellView* page = charaScrollView ? charaScrollView->GetCurrentCharaCellView() : nullptr;
    if (animationController)
        animationController->ChangeAnimationPlayArea(shown && shown->IsCharaActive && page && page->IsSkeletonCharaResource());
}

// Also true one entry away from either end: with five entries (last index 4), indexes 0, 1, 3 and
// 4 give true and just 2 gives false. ApplyWrapAround thus lets the pager wrap in the inner part
// of a longer list and keeps it off throughout a list of up to four.
bool LibraryDetailSceneController::IsDataEndOrFirst() const {
    return currentDataSelectIndex + 1 >= maxDataSelectIndex || currentDataSelectIndex - 1 <= 0;
}

void LibraryDetailSceneController::ApplyWrapAround() {
    if (charaScrollView) charaScrollView->ChangeScrollerWrap(!IsDataEndOrFirst());
}

void LibraryDetailSceneController::HideTooltip() {
    if (!tooltipSceneController)
        if (SceneStacker* stacker = SceneStacker::Instance())
            tooltipSceneController = stacker->FindSceneController<TooltipSceneController>();
    if (tooltipSceneController) tooltipSceneController->Hide();
}

void LibraryDetailSceneController::OnNextPage() {
    // Further presses are ignored until PageMoveTask clears IsScrollerChanging, which is why the
    // flag goes up before the pager moves.
    if (!LibraryDetailInputStatus::IsOperation()) return;
    LibraryDetailInputStatus::IsScrollerChanging = true;
    ChangeDragAction(true);
    if (charaScrollView) charaScrollView->NextPage();
}

void LibraryDetailSceneController::OnPrevPage() {
    if (!LibraryDetailInputStatus::IsOperation()) return;
    LibraryDetailInputStatus::IsScrollerChanging = true;
    ChangeDragAction(true);
    if (charaScrollView) charaScrollView->PrevPage();
}

void LibraryDetailSceneController::OnNextPageComplete(LibraryDetailCharaCellView* cell) {
    StartCoroutine(PageMoveTask(PageMoveDirectionType::NEXT, cell));
}

void LibraryDetailSceneController::OnPrevPageComplete(LibraryDetailCharaCellView* cell) {
    StartCoroutine(PageMoveTask(PageMoveDirectionType::PREV, cell));
}

engine::Task<> LibraryDetailSceneController::PageMoveTask(PageMoveDirectionType direction,
                                                          engine::Ref<LibraryDetailCharaCellView> cell) {
    HideTooltip();
    const int step = direction == PageMoveDirectionType::NEXT ? 1 : -1;
    // An empty list has last index -1, so the upper bound is raised to 0 to keep std::clamp's
    // range valid. The index has to move before MovePage, which builds the new neighbours around
    // it.
    currentDataSelectIndex = std::clamp(currentDataSelectIndex + step, 0, std::max(maxDataSelectIndex, 0));
    MovePage(direction);
    engine::Task<> preview = WaitCurrentPageAndApplyPreview(cell);
    co_await preview;
    // An arrow's page change counts as over once the character has loaded and the preview points
    // at it, not when the pager comes to rest.
    LibraryDetailInputStatus::IsScrollerChanging = false;
    ChangeDragAction(false);
}

engine::Task<> LibraryDetailSceneController::WaitCurrentPageAndApplyPreview(engine::Ref<LibraryDetailCharaCellView> cell) {
    engine::Ref<LibraryDetailSceneController> self(this);
    engine::Ref<LibraryDetailCharaScrollView> pager = charaScrollView;
    // A missing pager or page ends the wait at once. The page is asked for anew at each check, so
    // the wait follows the page in view even if that changes meanwhile.
    engine::WaitWhile loading([pager] {
        LibraryDetailCharaCellView* page = pager ? pager->GetCurrentCharaCellView() : nullptr;
        return page && !page->IsCharaLoadComplete;
    });
    co_await loading;
    if (!self) co_return;
    LibraryDetailCharaCellView* page = cell ? cell.Get() : (pager ? pager->GetCurrentCharaCellView() : nullptr);
    // A page without a playable character passes null here, so the player of the character shown
    // before is not kept.
    if (animationController) animationController->SetSkeletonData(PreviewPlayerOf(page));
    // The preview buttons follow the character once it has loaded.
    SetAnimationArea();
}

void LibraryDetailSceneController::MovePage(PageMoveDirectionType direction) {
    // Reset ahead of the views, because ShownEntry and with it the texts depend on it; a new page
    // starts at its first form.
    currentThumbnailSelectIndex = 0;
    UpdateDataLoad(direction);
    UpdateVisibleArrow();
    UpdateCharaThumbnail();
    // Just the neighbours are filled: the page now in view got its first form while it was a
    // neighbour itself.
    UpdateScrollViewNextData();
    UpdateScrollViewPrevData();
    UpdateDisp();
    if (charaInfoView) charaInfoView->InitThumbnailToggle(0);
    ApplyWrapAround();
}

// Shifts the three form lists by one and builds just the missing one. Going from entry 3 to 4, the
// forms of 3 become Prev, those in Next become Current and entry 5 is loaded into Next. The lists
// are copied but their entries are shared, so read marks survive the move. If the expected
// neighbour is empty, the current forms are built from the index, which must already have moved.
void LibraryDetailSceneController::UpdateDataLoad(PageMoveDirectionType direction) {
    LibraryDetailSceneData& data = libraryDetailSceneData;
    if (direction == PageMoveDirectionType::NEXT) {
        LibraryDataList kept = data.CurrentLibraryDetailDataList;
        data.CurrentLibraryDetailDataList =
            !data.NextLibraryDetailDataList.empty() ? data.NextLibraryDetailDataList : GetLibraryData(currentDataSelectIndex);
        if (!kept.empty()) data.PrevLibraryDetailDataList = kept;
        else SetPrevLibraryData();
        SetNextLibraryData();
    } else if (direction == PageMoveDirectionType::PREV) {
        LibraryDataList kept = data.CurrentLibraryDetailDataList;
        data.CurrentLibraryDetailDataList =
            !data.PrevLibraryDetailDataList.empty() ? data.PrevLibraryDetailDataList : GetLibraryData(currentDataSelectIndex);
        if (!kept.empty()) data.NextLibraryDetailDataList = kept;
        else SetNextLibraryData();
        SetPrevLibraryData();
    }
}

void LibraryDetailSceneController::OnThumbnailClickCallback(int dataIndex) {
    if (!LibraryDetailInputStatus::IsOperation()) return;
    StartCoroutine(ThumbnailTask(dataIndex));
}

engine::Task<> LibraryDetailSceneController::ThumbnailTask(int dataIndex) {
    if (dataIndex == currentThumbnailSelectIndex) co_return;
    // Set before the updates below, since both the page and ShownEntry choose the form by this
    // index.
    currentThumbnailSelectIndex = dataIndex;
    UpdateScrollViewCurrentCell();
    UpdateDisp();
    engine::Task<> preview = WaitCurrentPageAndApplyPreview(nullptr);
    co_await preview;
}

// True when showing this form should send a read request: a follower, no earlier request pending,
// a reachable API and an unread mark. Forms without a row carry IsAlreadRead true and so ask for
// nothing.
bool LibraryDetailSceneController::IsGetLibraryReward() const {
    if (!libraryDetailSceneData.IsFollowerData || IsRewardPending()) return false;
    API* api = API::Instance();
    if (!api || !api->IsReachable()) return false;
    LibraryDataPtr shown = ShownEntry();
    return shown && shown->FollowerData && !shown->IsAlreadRead;
}

void LibraryDetailSceneController::GetLibraryReward() {
    API* api = API::Instance();
    if (!api || !rewardFollowerData) {
        GiveTouchesBack();
        return;
    }
    auto request = LibraryReadAPI::CreateRequest();
    request->Form.follower_id = rewardFollowerData->id;
    rewardCompleted_ = false;
    // This watches the request without keeping it alive, which lets SceneUpdate notice when the
    // queue has let go of it.
    rewardRequest_ = request;
    engine::Ref<LibraryDetailSceneController> self(this);
    request->OnCompleteQueue += [self] {
        if (self) self->OnLibraryRewardAPIComplete();
    };
    api->Call(request);
}

void LibraryDetailSceneController::OnLibraryRewardAPIComplete() {
    rewardCompleted_ = true;
    OpenLibraryRewardDialog();
}

// Once a follower is pending, this ends in one of two ways: a dialog whose dismissal gives the
// touches back, or, with no reward row or no message box, giving them back at once.
void LibraryDetailSceneController::OpenLibraryRewardDialog() {
    if (!rewardFollowerData) return;
    const int group = rewardFollowerData->read_library_reward_group_id;
    std::optional<RewardContent> reward;
    try {
        // Takes the group's row with the lowest priority, the first one read among equals:
        // priorities 3, 1, 1 give the second row. A refused read leaves reward empty and ends like
        // a missing row.
        for (const RewardContent& row : DatabaseAccess::SelectFrom<RewardContent>().ToList())
            if (row.group_id == group && (!reward || row.priority < reward->priority)) reward = row;
    } catch (const DatabaseException& e) {
        engine::Log::Warning(std::string("LibraryDetail: ") + e.what());
    }
    if (!reward) {
        engine::Log::Info(engine::Format(RewardMissingLog, group));
        GiveTouchesBack();
        return;
    }
    const bool gem = reward->content_type == ContentType::FreeGem;
    MessageBoxManager* manager = MessageBoxManager::Instance();
    MessageBoxSimple* box = manager ? manager->Create<MessageBoxSimple>() : nullptr;
    if (!box) {
        GiveTouchesBack();
        return;
    }
    box->SetTitle("");
    box->SetMessage(LocalizedText::GetTextFormat("LibraryDetailRewardGetMessage", rewardFollowerData->name,
                                                 gem ? freeGemName : std::string(), reward->quantity,
                                                 gem ? freeGemCountName : std::string()));
    engine::Ref<LibraryDetailSceneController> self(this);
    box->DidDismissCallback.Add([self] {
        if (!self) return;
        if (self->charaInfoView)
            if (LibraryThumbnailView* thumbnail = self->charaInfoView->GetLibraryThumbnail(self->currentThumbnailSelectIndex))
                thumbnail->ChangeNewIcon(false);
        // Marking the entry read keeps IsGetLibraryReward from asking for it again. The Refill
        // after it lets forms that GetLibraryData builds later take their read state from freshly
        // read rows.
        if (LibraryDataPtr shown = self->ShownEntry()) {
            shown->IsAlreadRead = true;
            shown->IsNew = false;
        }
        if (self->libraryDetailSceneData.LibraryRecordData) self->libraryDetailSceneData.LibraryRecordData->Refill();
        self->GiveTouchesBack();
    });
    manager->Show(box);
}

// Every end of a read request comes through here, answered or not. Clearing rewardFollowerData
// also stops the check in SceneUpdate, so a lost request is logged once.
void LibraryDetailSceneController::GiveTouchesBack() {
    rewardFollowerData = nullptr;
    rewardRequest_.reset();
    rewardCompleted_ = false;
    if (windowControler && windowControler->GetCanvas()) windowControler->GetCanvas()->blocksRaycasts = true;
}

}  // namespace game
