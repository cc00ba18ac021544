/*
 * Fills the mission list from MissionManager, has rewards received and answers the scroller's
 * questions about its cells. DataSync copies the missions into rows and Sort orders them;
 * ReloadData then makes the scroller read them through the delegate methods at the bottom, so a
 * change of the rows has to be followed by ReloadData. A tap runs from OnCellMissionComplete over
 * the request to ReceiveCompleted, its boxes and finally CompleteMissionScrollerUpdate, which
 * takes out the one row without a rebuild. Callbacks that run later hold an engine::Ref and test
 * it before they touch the window.
 */
#include "screens/missions/MissionWindow.h"

#include <algorithm>

#include "data/FollowerRules.h"
#include "data/ItemType.h"
#include "data/Prefs.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "framework/SceneStacker.h"
#include "net/API.h"
#include "net/APIBasicResult.h"
#include "net/APIManager.h"
#include "net/Endpoints.h"
#include "screens/missions/MissionManager.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxSimple.h"
#include "web/WebViewSceneController.h"
#include "web/WebViewURL.h"

namespace game {

namespace {

// The level-limit raiser item of a reward, if it is one (of type 10, or also 15 when facilities count).
std::shared_ptr<const Item> AllRaiserItem(const RewardContent& reward, bool withFacility) {
    if (reward.content_type != ContentType::Item) return nullptr;
    std::shared_ptr<const Item> item = Item::GetFromID(reward.content_id);
    // An id without a master row counts as no raiser, so callers need no check of their own.
    if (!item) return nullptr;
    if (item->item_type == ItemType::LevelLimitAllRaiser) return item;
    if (withFacility && item->item_type == ItemType::FacilityLevelLimitAllRaiser) return item;
    return nullptr;
}

}  // namespace

void MissionWindow::LateUpdate() {
    // Refreshes the cells in view only; the rows, their order and the scroll position stay as
    // DataSync and ReloadData left them.
    if (scroller) scroller->RefreshActiveCellViews();
}

void MissionWindow::Init() {
    scrollPosition = 0;
    BadgeRelease(HomeTabType::Mission);
    MissionManager::ClearNotification();
    missionCellDataList.clear();
    // The delegate has to be set before ReloadData below, which makes the scroller ask this window
    // for its rows.
    if (scroller) scroller->SetDelegate(this);
    RemoveErrorHandler();
    AddReceiveErrorHandler();
    DataSync();
    ReloadData();
    if (Prefs::GetInt(PrefsKeys::MissionTutorialAlreadyRead.Name, 0) == 0) {
        // The mark is stored before the dialog is looked up, so the page is tried on one opening
        // only.
        Prefs::SetInt(PrefsKeys::MissionTutorialAlreadyRead.Name, 1);
        SceneStacker* stacker = SceneStacker::Instance();
        if (auto* web = stacker ? stacker->FindSceneController<WebViewSceneController>() : nullptr)
            web->Show(WebViewURL::MissionHowToPlay());
    }
}

// A drawer closed from another tab leaves the window filled, so a change back to it shows the rows it
// had without Init: its receipts still need their handler, or an already-received answer would hold
// the queue for good.
void MissionWindow::ChangeInit() { AddReceiveErrorHandler(); }

void MissionWindow::AddReceiveErrorHandler() {
    engine::Ref<MissionWindow> self(this);
    // With the window gone the handler yields false, and the error goes on to the next handler.
    AddErrorHandler(ErrorHandlerPriority, [self](IAPIRequest& request) { return self && self->OnMissionReceivedError(request); });
}

void MissionWindow::FinishComplete() { RemoveErrorHandler(); }

void MissionWindow::DataSync() {
    ContentHelper::LoadCheckMaxQuantityData();
    missionCellDataList.clear();
    for (const auto& mission : MissionManager::Missions()) {
        const Mission& master = mission->GetMission();
        MissionCellData row;
        row.MissionId = master.id;
        row.MissionName = master.name;
        row.MissionDataType = master.mission_type;
        row.SortOrder = master.sort_order;
        row.TargetValue = mission->TargetValue();
        // Daily and weekly missions count as having an end even when term_forever is set, since
        // their own term still runs out.
        row.IsMissionNotFinishPeriod = master.term_forever && master.mission_type != MissionType::Daily &&
                                       master.mission_type != MissionType::Weekly;
        if (!row.IsMissionNotFinishPeriod) {
            // No time left to report becomes zero, which OnCellMissionComplete treats as a term
            // already over.
            row.MissionRemainPeriod = mission->GetRemainingTimeSpan().value_or(engine::TimeSpan::Zero());
            // The row holds the mission weakly, so it does not keep data alive that the manager
            // has dropped. Once it is gone the action gives nullopt and callers fall back on
            // MissionRemainPeriod.
            std::weak_ptr<MissionManageData> weak = mission;
            row.GetRemainTimeAction = [weak]() -> std::optional<engine::TimeSpan> {
                if (auto held = weak.lock()) return held->GetRemainingTimeSpan();
                return std::nullopt;
            };
        }
        std::vector<RewardContent> rewards = mission->RewardContents();
        // Only one reward is shown, the one with the lowest priority number. Equal numbers keep
        // their order: with priorities 2, 1, 1 the first of the two 1s is taken.
        std::stable_sort(rewards.begin(), rewards.end(),
                         [](const RewardContent& a, const RewardContent& b) { return a.priority < b.priority; });
        if (rewards.empty()) {
            engine::Log::Error("報酬データが見つかりません。報酬ID：" + std::to_string(master.reward_content_group_id));
            // The row is still local here, so nothing of the mission reaches the list.
            continue;
        }
        row.MissionRewardData = rewards.front();
        const ContentHelper::ContentData content =
            ContentHelper::GetContentTypeData(row.MissionRewardData.content_type, row.MissionRewardData.content_id);
        row.RewardName = content.ContentName.value_or("");
        row.RewardCountName = content.ContentCountName.value_or("");
        row.RewardCount = row.MissionRewardData.quantity;
        // This passes true, so facility raisers get their limit data too; ReceiveCompleted uses
        // the same test and reads AfterLimitUserValue from it.
        if (auto item = AllRaiserItem(row.MissionRewardData, true))
            row.AllRaiserItemData = ContentHelper::GetLevelLimitItemData(*item, row.RewardCount);
        // These values are a snapshot; progress made later shows only after the next DataSync.
        row.IsClear = mission->IsClear();
        row.CurrentValue = mission->CurrentValue();
        row.ProgressValue = mission->Progress();
        missionCellDataList.push_back(std::move(row));
    }
    Sort();
}

void MissionWindow::Sort() {
    std::vector<MissionCellData> groups[4];
    // The index puts cleared rows before open ones and, within each, rows with an end before
    // endless ones. A cleared weekly mission gives 0 + 0 = 0, an open endless one 2 + 1 = 3.
    for (MissionCellData& row : missionCellDataList)
        groups[(row.IsClear ? 0 : 2) + (row.IsMissionNotFinishPeriod ? 1 : 0)].push_back(std::move(row));
    missionCellDataList.clear();
    for (int group = 0; group < 4; ++group) {
        // Groups 0 and 2 are the ones with an end.
        const bool withEnd = group % 2 == 0;
        std::stable_sort(groups[group].begin(), groups[group].end(),
                         [withEnd](const MissionCellData& a, const MissionCellData& b) {
                             if (a.SortOrder != b.SortOrder) return a.SortOrder < b.SortOrder;
                             // Time decides only between equal sort orders: at order 5, two hours
                             // left comes before one day. In the endless groups this is false both
                             // ways, so ties keep the order of DataSync.
                             return withEnd && a.MissionRemainPeriod < b.MissionRemainPeriod;
                         });
        for (MissionCellData& row : groups[group]) missionCellDataList.push_back(std::move(row));
    }
}

void MissionWindow::ReloadData() {
    if (scroller) scroller->ReloadData(scrollPosition);
}

void MissionWindow::SaveScrollPosition() {
    // Kept before a receipt so that the reload after it returns to the same place in the list.
    if (scroller) scrollPosition = scroller->NormalizedScrollPosition();
}

void MissionWindow::ShowSimpleBox(const std::string& message, std::function<void()> dismissed) {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxSimple>() : nullptr;
    // Without a box the follow-up runs at once, so the row still leaves the list although no
    // message can be shown.
    if (!box) {
        if (dismissed) dismissed();
        return;
    }
    box->SetTitle("");
    box->SetMessage(message);
    box->DidDismissCallback += [dismissed] {
        if (dismissed) dismissed();
    };
    manager->Show(box);
}

void MissionWindow::OnCellMissionComplete(const MissionCellData& row) {
    APIManager* manager = APIManager::Instance();
    if (!manager || !manager->CheckReachableAndShowWarningMessage()) return;
    SaveScrollPosition();
    rewardMissionCellData = row;
    engine::Ref<MissionWindow> self(this);
    const int missionId = row.MissionId;
    if (!row.IsMissionNotFinishPeriod) {
        // The time left is asked anew at the tap, because the value in the row dates from DataSync
        // and a term can end while the window is open. The stored value serves only when the
        // mission data is gone.
        engine::TimeSpan remain = row.MissionRemainPeriod;
        if (row.GetRemainTimeAction)
            if (auto now = row.GetRemainTimeAction()) remain = *now;
        if (remain <= engine::TimeSpan::Zero()) {
            ShowSimpleBox(LocalizedText::GetText("MissionRemainPeriodOverMessage"), [self, missionId] {
                if (self) self->CompleteMissionScrollerUpdate(missionId);
            });
            return;
        }
    }
    API* api = API::Instance();
    if (!api) return;
    auto request = MissionReceiveAPI::CreateRequest();
    request->Form.mission_id = missionId;
    // The row is captured by value: the answer comes later, when the list may have been rebuilt
    // and a reference into it would dangle.
    request->OnCompleteQueue += [self, row] {
        if (self) self->ReceiveCompleted(row);
    };
    api->Call(request);
}

void MissionWindow::ReceiveCompleted(const MissionCellData& row) {
    // Marked first, so that a DataSync running while the boxes are open no longer lists the
    // mission.
    MissionManager::MarkReceived(row.MissionId);
    const RewardContent& reward = row.MissionRewardData;
    // Decided once here and carried into the callback, which shows the second box after the first
    // is dismissed.
    const bool over = ContentHelper::IsGetContentMaxQuantity(reward.content_type, reward.content_id, reward.quantity);
    std::string message;
    // Experience uses the same text as ordinary rewards but with the last two arguments swapped:
    // the count name comes before the number.
    if (reward.content_type == ContentType::Experience)
        message = LocalizedText::GetTextFormat("MissionReceivedMessage", row.RewardName, row.RewardCountName, row.RewardCount);
    else if (AllRaiserItem(reward, true))
        message = LocalizedText::GetTextFormat("MissionAllRaiserItemReceivedMessage", row.RewardName,
                                               row.AllRaiserItemData.AfterLimitUserValue);
    else
        message = LocalizedText::GetTextFormat("MissionReceivedMessage", row.RewardName, row.RewardCount, row.RewardCountName);
    engine::Ref<MissionWindow> self(this);
    const int missionId = row.MissionId;
    // The row leaves after the last box is dismissed, so with the cap message the list changes
    // only after the second one.
    ShowSimpleBox(message, [self, over, missionId] {
        if (!self) return;
        if (over)
            self->ShowSimpleBox(LocalizedText::GetText("MaxQuantityOverMessage"), [self, missionId] {
                if (self) self->CompleteMissionScrollerUpdate(missionId);
            });
        else
            self->CompleteMissionScrollerUpdate(missionId);
    });
}

void MissionWindow::CompleteMissionScrollerUpdate(int missionId) {
    auto found = std::find_if(missionCellDataList.begin(), missionCellDataList.end(),
                              [&](const MissionCellData& row) { return row.MissionId == missionId; });
    // The row may already be gone if the list was rebuilt while a box was open; then only the
    // reload is left to do.
    if (found != missionCellDataList.end()) {
        // Has to be read before the erase, which invalidates found. It passes false, so facility
        // raisers do not trigger the follower update.
        const bool raiser = AllRaiserItem(found->MissionRewardData, false) != nullptr;
        missionCellDataList.erase(found);
        if (raiser) FollowersMaxLevelAndPlus::Update();
    }
    rewardMissionCellData.reset();
    ReloadData();
}

bool MissionWindow::OnMissionReceivedError(IAPIRequest& request) {
    // The cast gives null for a result of another type, and such an error is left to the other
    // handlers.
    const auto* envelope = dynamic_cast<const APIBasicResult*>(&request.RawResult());
    if (!envelope || envelope->response_code != AlreadyReceivedCode || request.URL() != MissionReceiveAPI::URL())
        return false;
    // The queue is released before the box is created, so it does not stay blocked when no box can
    // be made; the error counts as handled either way.
    if (API* api = API::Instance()) {
        api->Clear();
        api->ResolveError();
    }
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxMultipleButton>() : nullptr;
    if (!box) return true;
    box->SetTitle("");
    // OK is the only way on, because the rebuild of the list hangs on its callback.
    box->SetCancelable(false);
    box->SetMessage(LocalizedText::GetText("AlreadyReceivedMessage") + "\n" + envelope->error_message);
    engine::Ref<MessageBoxMultipleButton> held(box);
    engine::Ref<MissionWindow> self(this);
    box->AddButton(MessageBoxButtonData(LocalizedText::GetText("OK"), [held, self] {
        if (held)
            if (MessageBoxManager* boxes = MessageBoxManager::Instance()) boxes->Dismiss(held.Get());
        if (!self) return;
        self->DataSync();
        self->ReloadData();
    }));
    manager->Show(box);
    return true;
}

int MissionWindow::GetNumberOfCells(engine::RecyclingScroller&) { return static_cast<int>(missionCellDataList.size()); }

float MissionWindow::GetCellViewSize(engine::RecyclingScroller&, int) {
    const MissionCellView* cell = cellViewTemplate.Get();
    const engine::RectTransform* rect = cell ? cell->gameObject()->rectTransform() : nullptr;
    // Every row takes the template's height; without a template the size is 0.
    return rect ? rect->sizeDelta.y : 0;
}

engine::RecyclingScrollerCell* MissionWindow::GetCellView(engine::RecyclingScroller& list, int dataIndex, int) {
    MissionCellView* cell = list.GetCellView(cellViewTemplate.Get());
    // An index outside the rows returns the cell without new data instead of reading past the
    // vector.
    if (!cell || dataIndex < 0 || dataIndex >= static_cast<int>(missionCellDataList.size())) return cell;
    engine::Ref<MissionWindow> self(this);
    cell->SetData(missionCellDataList[static_cast<size_t>(dataIndex)], [self](const MissionCellData& row) {
        if (self) self->OnCellMissionComplete(row);
    });
    return cell;
}

}  // namespace game
