#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/Selectable.h"
#include "net/APIErrorHandler.h"
#include "net/Endpoints.h"
#include "screens/home/BaseDrawerView.h"
#include "screens/home/InboxCellData.h"
#include "screens/home/InboxCellView.h"

namespace game {

class IAPIRequest;

// The inbox window of the home drawer: the presents the server holds for the player, received one at a
// time or all at once.
//
// Each list answer rebuilds the rows; past announceTextItemMinCount presents the notice moves from
// under the list into it as its last row. A receive shows what came ("InboxReceiveMessageSingle" with
// the present's name, or "InboxReceiveMessageMulti" with their number), then, when something passed
// its holding cap (against the holdings taken at the last list request), the cap box, and then asks
// for the list again. An answer without any present shows no result box and only reloads the list.
//
// From its Init, or a tab change back to it, until the drawer closes, the window takes the server's
// already-received answer (1011) to its own list and receive requests: the queue is dropped, the box
// "AlreadyReceivedMessage" with the server's message shows, and its OK reloads the list. Other
// failures, and 1011 of other requests, go on down the error chain.
class InboxWindow : public BaseDrawerView, public engine::IRecyclingScrollerDelegate {
    ENGINE_COMPONENT(InboxWindow)

    static constexpr int AlreadyReceivedCode = 1011;
    static constexpr int ErrorHandlerPriority = 1;

    InboxWindow() = default;
    // A copy takes the scene data, not the rows or the requests.
    InboxWindow(const InboxWindow& other)
        : BaseDrawerView(other),
          scroller(other.scroller),
          cellViewTemplate(other.cellViewTemplate),
          allReceiveButton(other.allReceiveButton),
          announceTextItemMinCount(other.announceTextItemMinCount),
          announceTextObj(other.announceTextObj),
          notReceivedPresentLbl(other.notReceivedPresentLbl) {}

    engine::Ref<engine::RecyclingScroller> scroller;
    engine::Ref<InboxCellView> cellViewTemplate;
    engine::Ref<engine::Button> allReceiveButton;
    int announceTextItemMinCount = 3;
    engine::Ref<engine::GameObject> announceTextObj;
    engine::Ref<engine::GameObject> notReceivedPresentLbl;

    void Init() override;
    void FinishComplete() override;
    void ChangeInit() override;

    void GetPresentList();
    void ReceivePresent(const InboxCellData& data);
    void ReceivePresentAPI(std::vector<int> presentCodes);
    void OnAllReceived();
    void DataSync();
    void UpdateUIDisp();
    void ReloadData();
    bool IsAllReceivedBtnActive() const { return !inboxCellDataList.empty(); }
    void SaveScrollPosition();
    bool IsGetPresentMaxQuantity() const;
    void DispGetPresentMessageBox(std::function<void()> callback);
    void DispMaxQuantityMessageBox(std::function<void()> callback);
    bool OnReceivePresentError(IAPIRequest& request);

    int GetNumberOfCells(engine::RecyclingScroller& scroller) override;
    float GetCellViewSize(engine::RecyclingScroller& scroller, int dataIndex) override;
    engine::RecyclingScrollerCell* GetCellView(engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

    const std::vector<InboxCellData>& Rows() const { return inboxCellDataList; }
    const std::shared_ptr<APIErrorHandler>& ReceiveErrorHandler() const { return ErrorHandler(); }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void AddReceiveErrorHandler();
    bool IsOwnRequest(const IAPIRequest& request) const;
    bool HasNoticeRow() const { return static_cast<int>(inboxCellDataList.size()) > announceTextItemMinCount + 1; }

    std::vector<InboxCellData> inboxCellDataList;
    std::optional<std::vector<UserInboxPresentListAPI::InboxPresent>> presentsData;
    std::vector<UserInboxPresentReceiveAPI::Present> receivedPresentData;
    float scrollPosition = 0;
    // The window's requests still in the queue, for its error handler.
    std::vector<std::weak_ptr<IAPIRequest>> ownRequests;
};

}  // namespace game
