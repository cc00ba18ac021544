#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "net/APIErrorHandler.h"
#include "screens/home/BaseDrawerView.h"
#include "screens/missions/MissionCellData.h"
#include "screens/missions/MissionCellView.h"

namespace game {

class IAPIRequest;

// The mission tab of the home drawer: the missions the mission manager shows, with progress,
// remaining time and reward, in four groups (cleared with an end, cleared without end, open with an
// end, open without end; each by sort order, the ones with an end that tie by the time left).
//
// Opening releases the tab's badge and the manager's badge flag and, the first time ever
// ("MissionTutorialAlreadyRead"), shows the how-to page in the web dialog. A cleared row's button
// receives its reward: without network the API manager's box; a term already over gives
// "MissionRemainPeriodOverMessage" and drops the row without a request; otherwise "/mission/receive",
// whose answer delivers the reward, then the reward box (and "MaxQuantityOverMessage" past the
// holding cap) and the row leaves. A mission without reward rows is left out (with an error log).
//
// From its Init, or a tab change back to it, until the drawer closes, it takes the server's
// already-received answer (1011) to "/mission/receive": the queue is dropped, the box
// "AlreadyReceivedMessage" with the server's message shows, and its OK rebuilds the list. Other
// failures and other requests go on down the error chain.
class MissionWindow : public BaseDrawerView, public engine::IRecyclingScrollerDelegate {
    ENGINE_COMPONENT(MissionWindow)

    static constexpr int AlreadyReceivedCode = 1011;
    static constexpr int ErrorHandlerPriority = 1;

    MissionWindow() = default;
    // A copy takes the scene data, not the rows.
    MissionWindow(const MissionWindow& other)
        : BaseDrawerView(other), scroller(other.scroller), cellViewTemplate(other.cellViewTemplate) {}

    engine::Ref<engine::RecyclingScroller> scroller;
    engine::Ref<MissionCellView> cellViewTemplate;

    // Builds the window, its list and its row template under the drawer (inactive).
    static MissionWindow* Build(engine::GameObject* drawer);

    void Init() override;
    void FinishComplete() override;
    void ChangeInit() override;

    void DataSync();
    void Sort();
    void ReloadData();
    void SaveScrollPosition();
    void OnCellMissionComplete(const MissionCellData& row);
    bool OnMissionReceivedError(IAPIRequest& request);

    int GetNumberOfCells(engine::RecyclingScroller& scroller) override;
    float GetCellViewSize(engine::RecyclingScroller& scroller, int dataIndex) override;
    engine::RecyclingScrollerCell* GetCellView(engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

    const std::vector<MissionCellData>& Rows() const { return missionCellDataList; }
    const std::shared_ptr<APIErrorHandler>& ReceiveErrorHandler() const { return ErrorHandler(); }

protected:
    void LateUpdate() override;

private:
    void AddReceiveErrorHandler();
    void ReceiveCompleted(const MissionCellData& row);
    void CompleteMissionScrollerUpdate(int missionId);
    void ShowSimpleBox(const std::string& message, std::function<void()> dismissed);

    std::vector<MissionCellData> missionCellDataList;
    std::optional<MissionCellData> rewardMissionCellData;
    float scrollPosition = 0;
};

}  // namespace game
