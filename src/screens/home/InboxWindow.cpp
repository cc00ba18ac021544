/*
 * Lists the presents waiting in the inbox, receives one or all of them, and asks for the list
 * again after each outcome. An answer is stored when its request completes and turned into rows
 * once the request queue has drained; the scroller then reads those rows back through the delegate
 * methods at the end. After a receive, message boxes come first and the last one closed triggers
 * the new list. The window remembers its own requests, so that its error handler takes over only
 * their already-received answers.
 */
#include "screens/home/InboxWindow.h"

#include <algorithm>

#include "data/ContentHelper.h"
#include "engine/DateTime.h"
#include "engine/Transform.h"
#include "net/API.h"
#include "net/APIBasicResult.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/MessageBoxSimple.h"

namespace game {

namespace {

// The single message is formatted with the present's name, the multi message with the number of
// presents received.
constexpr const char* ReceiveSingleKey = "InboxReceiveMessageSingle";
constexpr const char* ReceiveMultiKey = "InboxReceiveMessageMulti";
constexpr const char* InboxMaxQuantityKey = "InboxMaxQuantityOverMessage";
constexpr const char* MaxQuantityKey = "MaxQuantityOverMessage";
constexpr const char* AlreadyReceivedKey = "AlreadyReceivedMessage";

}  // namespace

void InboxWindow::Start() {
    if (!allReceiveButton) return;
    engine::Ref<InboxWindow> self(this);
    allReceiveButton->onClick.Add([self] {
        if (self) self->OnAllReceived();
    });
}

void InboxWindow::LateUpdate() {
    // Runs each frame so that the ages on the visible rows keep counting without a reload.
    if (scroller) scroller->RefreshActiveCellViews();
}

void InboxWindow::Init() {
    if (scroller) scroller->SetDelegate(this);
    inboxCellDataList.clear();
    // A handler left from an earlier opening is taken off before the new one goes on.
    RemoveErrorHandler();
    AddReceiveErrorHandler();
    // A fresh opening starts at position 0; later reloads reuse the position saved by
    // ReceivePresent.
    scrollPosition = 0;
    BadgeRelease(HomeTabType::Inbox);
    // Stays disabled until the answer arrives and UpdateUIDisp decides again, so nothing can be
    // received from an empty list.
    if (allReceiveButton) allReceiveButton->SetInteractable(false);
    GetPresentList();
}

// A drawer closed from another tab leaves the inbox filled, so a change back to it shows the list it
// had without Init: its requests still need their handler, or an already-received answer would hold
// the queue for good.
void InboxWindow::ChangeInit() { AddReceiveErrorHandler(); }

void InboxWindow::AddReceiveErrorHandler() {
    engine::Ref<InboxWindow> self(this);
    AddErrorHandler(ErrorHandlerPriority, [self](IAPIRequest& request) { return self && self->OnReceivePresentError(request); });
}

void InboxWindow::FinishComplete() { RemoveErrorHandler(); }

void InboxWindow::GetPresentList() {
    ContentHelper::LoadCheckMaxQuantityData();
    inboxCellDataList.clear();
    API* api = API::Instance();
    if (!api) return;
    engine::Ref<InboxWindow> self(this);
    auto request = UserInboxPresentListAPI::CreateRequest();
    // Only stores the answer; the rows are built in the queue callback below, which rebuilds data,
    // buttons and scroller in that order because each reads what the one before has set.
    request->OnComplete += [self](UserInboxPresentListAPI::Request& done) {
        if (self) self->presentsData = done.Result.ResponseData().inbox_presents;
    };
    request->OnCompleteQueue += [self] {
        if (!self) return;
        self->DataSync();
        self->UpdateUIDisp();
        self->ReloadData();
    };
    // Held as a weak pointer: it identifies the request in IsOwnRequest without keeping it alive.
    ownRequests.push_back(request);
    api->Call(request);
}

void InboxWindow::DataSync() {
    // Without any answer so far the rows stay as they are; an answer with no presents passes and
    // gives an empty list.
    if (!presentsData) return;
    inboxCellDataList.clear();
    for (const auto& present : *presentsData) {
        InboxCellData row;
        row.PresentCode = present.present_code;
        row.PresentDetail = present.message;
        row.PresentCount = present.quantity;
        row.PresentType = present.content_type;
        row.PresentId = present.content_id;
        const ContentHelper::ContentData content = ContentHelper::GetContentTypeData(present.content_type, present.content_id);
        row.PresentName = content.ContentName.value_or("");
        row.PresentCountName = content.ContentCountName.value_or("");
        // A time that can't be parsed keeps the row, which then shows a very great age.
        row.ReceivedTime = engine::DateTime::TryParse(present.presented_at).value_or(engine::DateTime::MinValue());
        inboxCellDataList.push_back(std::move(row));
    }
    // The notice is either the last row or the fixed text, never both. With a minimum of 5, five
    // presents keep the fixed text, while six give seven rows, the last one with code 0.
    const bool noticeInList = static_cast<int>(presentsData->size()) > announceTextItemMinCount;
    if (noticeInList) inboxCellDataList.push_back(InboxCellData{});
    if (announceTextObj) announceTextObj->SetActive(!noticeInList);
}

void InboxWindow::UpdateUIDisp() {
    if (allReceiveButton) allReceiveButton->SetInteractable(IsAllReceivedBtnActive());
    // Shown only for an answer that holds no presents, not while there is no answer yet.
    if (notReceivedPresentLbl) notReceivedPresentLbl->SetActive(presentsData && presentsData->empty());
}

void InboxWindow::ReloadData() {
    if (scroller) scroller->ReloadData(scrollPosition);
}

void InboxWindow::ReceivePresent(const InboxCellData& data) {
    // Saved before the request, since the list is emptied and reloaded afterwards and should come
    // back at the same place.
    SaveScrollPosition();
    ReceivePresentAPI({data.PresentCode});
}

void InboxWindow::OnAllReceived() {
    std::vector<int> codes;
    for (const InboxCellData& row : inboxCellDataList)
        if (row.PresentCode != 0) codes.push_back(row.PresentCode);
    // The notice row's code 0 was skipped above, so rows 11, 12 and 0 send only 11 and 12.
    ReceivePresentAPI(std::move(codes));
}

void InboxWindow::SaveScrollPosition() {
    if (scroller) scrollPosition = scroller->NormalizedScrollPosition();
}

void InboxWindow::ReceivePresentAPI(std::vector<int> presentCodes) {
    API* api = API::Instance();
    if (!api) return;
    engine::Ref<InboxWindow> self(this);
    auto request = UserInboxPresentReceiveAPI::CreateRequest();
    request->Form.present_codes = std::move(presentCodes);
    request->OnComplete += [self](UserInboxPresentReceiveAPI::Request& done) {
        if (self) self->receivedPresentData = done.Result.ResponseData().presents;
    };
    request->OnCompleteQueue += [self] {
        if (!self) return;
        // Nothing received: no result box, the list is asked for again.
        if (self->receivedPresentData.empty()) {
            self->GetPresentList();
            return;
        }
        // Chooses what follows the result box: with a present over its limit the limit box comes
        // next and the list after that, otherwise the list at once.
        std::function<void()> followUp;
        if (self->IsGetPresentMaxQuantity())
            followUp = [self] {
                if (self)
                    self->DispMaxQuantityMessageBox([self] {
                        if (self) self->GetPresentList();
                    });
            };
        else
            followUp = [self] {
                if (self) self->GetPresentList();
            };
        self->DispGetPresentMessageBox(std::move(followUp));
    };
    // Emptied before the call, so the queue callback never takes the presents of an earlier
    // receive for this one's.
    receivedPresentData.clear();
    ownRequests.push_back(request);
    api->Call(request);
}

bool InboxWindow::IsGetPresentMaxQuantity() const {
    // One present over its limit is enough, however many were received together.
    return std::any_of(receivedPresentData.begin(), receivedPresentData.end(), [](const auto& present) {
        return ContentHelper::IsGetContentMaxQuantity(present.content_type, present.content_id, present.quantity);
    });
}

void InboxWindow::DispGetPresentMessageBox(std::function<void()> callback) {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxOneButton>() : nullptr;
    if (!box) return;
    box->SetTitle("");
    box->SetCancelable(false);
    // The caller has already turned away an empty result, which front() in the other branch relies
    // on.
    if (receivedPresentData.size() > 1) {
        box->SetMessage(LocalizedText::GetTextFormat(ReceiveMultiKey, static_cast<int>(receivedPresentData.size())));
    } else {
        const auto& present = receivedPresentData.front();
        const auto content = ContentHelper::GetContentTypeData(present.content_type, present.content_id);
        box->SetMessage(LocalizedText::GetTextFormat(ReceiveSingleKey, content.ContentName.value_or("")));
    }
    engine::Ref<MessageBoxOneButton> self(box);
    box->SetButton(MessageBoxButtonData(LocalizedText::GetText("OK"), [self, callback] {
        // The box is dismissed before the callback runs, because the callback may open the next
        // box.
        if (self)
            if (MessageBoxManager* boxes = MessageBoxManager::Instance()) boxes->Dismiss(self.Get());
        if (callback) callback();
    }));
    manager->Show(box);
}

void InboxWindow::DispMaxQuantityMessageBox(std::function<void()> callback) {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxSimple>() : nullptr;
    // Without a box the callback runs straight away, so the list is still asked for again.
    if (!box) {
        if (callback) callback();
        return;
    }
    box->SetTitle("");
    box->SetMessage(LocalizedText::GetText(receivedPresentData.size() > 1 ? InboxMaxQuantityKey : MaxQuantityKey));
    // Tied to the dismissal and not to a button, so the list is reloaded whichever way the box
    // closes.
    box->DidDismissCallback += [callback] {
        if (callback) callback();
    };
    manager->Show(box);
}

bool InboxWindow::IsOwnRequest(const IAPIRequest& request) const {
    // Compares addresses; an expired entry locks to null, which can't equal the address of an
    // existing request.
    return std::any_of(ownRequests.begin(), ownRequests.end(),
                       [&](const std::weak_ptr<IAPIRequest>& own) { return own.lock().get() == &request; });
}

bool InboxWindow::OnReceivePresentError(IAPIRequest& request) {
    // Entries of requests that no longer exist are dropped here, which keeps the list from growing
    // with each reload.
    std::erase_if(ownRequests, [](const std::weak_ptr<IAPIRequest>& own) { return own.expired(); });
    const auto* envelope = dynamic_cast<const APIBasicResult*>(&request.RawResult());
    // Three conditions must hold: a basic result envelope, the already-received code and a request
    // of this window. Any other error returns false and is left untouched.
    if (!envelope || envelope->response_code != AlreadyReceivedCode || !IsOwnRequest(request)) return false;
    API* api = API::Instance();
    if (api) {
        api->Clear();
        api->ResolveError();
    }
    // The API has just been cleared, so no earlier request counts as this window's any more; the
    // reload after OK registers its own.
    ownRequests.clear();
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxMultipleButton>() : nullptr;
    // The error is already resolved at this point, so it counts as handled even when no box can be
    // shown.
    if (!box) return true;
    box->SetTitle("");
    box->SetCancelable(false);
    box->SetMessage(LocalizedText::GetText(AlreadyReceivedKey) + "\n" + envelope->error_message);
    engine::Ref<MessageBoxMultipleButton> self(box);
    engine::Ref<InboxWindow> window(this);
    box->AddButton(MessageBoxButtonData(LocalizedText::GetText("OK"), [self, window] {
        if (self)
            if (MessageBoxManager* boxes = MessageBoxManager::Instance()) boxes->Dismiss(self.Get());
        // The shown list was out of date, so it is fetched anew once the player confirms.
        if (window) window->GetPresentList();
    }));
    manager->Show(box);
    return true;
}

// Includes the notice row when there is one.
int InboxWindow::GetNumberOfCells(engine::RecyclingScroller&) { return static_cast<int>(inboxCellDataList.size()); }

float InboxWindow::GetCellViewSize(engine::RecyclingScroller&, int) {
    // The height comes from the template, so all rows, the notice row too, are equally high;
    // without a template it is 0.
    const InboxCellView* cell = cellViewTemplate.Get();
    const engine::RectTransform* rect = cell ? cell->gameObject()->rectTransform() : nullptr;
    return rect ? rect->sizeDelta.y : 0;
}

// The rows are emptied when the list is asked for again, while the scroller still counts the rows it
// last loaded: an entry that comes into view before the answer has no row and gets no cell.
engine::RecyclingScrollerCell* InboxWindow::GetCellView(engine::RecyclingScroller& list, int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(inboxCellDataList.size())) return nullptr;
    InboxCellView* cell = list.GetCellView(cellViewTemplate.Get());
    if (!cell) return nullptr;
    // The notice can only be the last row: of seven rows with a notice, index 6 gets null data and
    // indexes 0 to 5 get their presents.
    const bool notice = HasNoticeRow() && dataIndex == static_cast<int>(inboxCellDataList.size()) - 1;
    engine::Ref<InboxWindow> self(this);
    cell->SetData(notice ? nullptr : &inboxCellDataList[dataIndex], [self](const InboxCellData& data) {
        if (self) self->ReceivePresent(data);
    });
    return cell;
}

}  // namespace game
