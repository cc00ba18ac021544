/*
 * Fills one inbox row from a present and turns its button press into a callback carrying that
 * present. SetData stores the row's data and hands over to InitDisp, which writes the texts, picks
 * the icon and shows the age. Rows are reused while scrolling, so what an earlier present left
 * behind has to be hidden or outdated before the next one shows.
 */
#include "screens/home/InboxCellView.h"

#include "data/ContentHelper.h"
#include "engine/TextFormat.h"
#include "framework/RealTime.h"
#include "ui/TextElapsedTimeHelper.h"

namespace game {

void InboxCellView::Start() {
    if (!receiveBtn) return;
    engine::Ref<InboxCellView> self(this);
    receiveBtn->onClick.Add([self] {
        if (self) self->OnReceived();
    });
}

void InboxCellView::SetData(const InboxCellData* data, std::function<void(const InboxCellData&)> callback) {
    // Returns before the stored present and callback are replaced; only the visible half of the
    // row changes.
    if (!data) {
        DispAnnounceText(true);
        return;
    }
    DispAnnounceText(false);
    cellData = *data;
    ReceiveCallback = std::move(callback);
    InitDisp();
}

void InboxCellView::InitDisp() {
    if (!cellData) return;
    const InboxCellData& data = *cellData;
    if (presentNameLbl) {
        // These two types put the counter word before the number: name "A", word "Lv" and count 3
        // give "ALv3", other types "A3Lv".
        const bool counterFirst = data.PresentType == ContentType::Experience || data.PresentType == ContentType::Facility;
        presentNameLbl->SetText(counterFirst
                                    ? engine::Format("{0}{1}{2}", data.PresentName, data.PresentCountName, data.PresentCount)
                                    : engine::Format("{0}{1}{2}", data.PresentName, data.PresentCount, data.PresentCountName));
    }
    if (presentDetailLbl) presentDetailLbl->SetText(data.PresentDetail);
    SetReward();
    DispReceivedTime();
}

void InboxCellView::RefreshCellView() {
    engine::RecyclingScrollerCell::RefreshCellView();
    // The age is the only text that changes with time, so a refresh leaves the name, message and
    // icon alone.
    DispReceivedTime();
}

void InboxCellView::OnReceived() {
    if (cellData && ReceiveCallback) ReceiveCallback(*cellData);
}

void InboxCellView::DispAnnounceText(bool isAnnounce) {
    if (dispRoot) dispRoot->SetActive(!isAnnounce);
    if (announceTextObj) announceTextObj->SetActive(isAnnounce);
}

// A recycled row may get another present before an icon arrives: only the latest load is shown.
void InboxCellView::SetReward() {
    // Hidden first, so a reused row doesn't show the former present's icon while the new one
    // loads.
    if (presentIcon) presentIcon->gameObject()->SetActive(false);
    if (!cellData) return;
    // Raised even for types that load nothing: if load 4 is pending and the row turns into a gem,
    // the number becomes 5 and the late sprite is dropped.
    const int request = ++rewardRequest;
    switch (cellData->PresentType) {
        case ContentType::Follower:
        case ContentType::Item:
        case ContentType::Facility: {
            engine::Ref<InboxCellView> self(this);
            ContentHelper::SetContentResourceData(cellData->PresentType, cellData->PresentId,
                                                  [self, request](std::shared_ptr<engine::Sprite> sprite) {
                                                      if (self && self->rewardRequest == request) self->SetPresentIcon(sprite);
                                                  });
            break;
        }
        case ContentType::Experience: SetPresentIcon(experienceSprite); break;
        case ContentType::FreeGem:
        case ContentType::PayGem: SetPresentIcon(gemSprite); break;
        default: break;
    }
}

void InboxCellView::SetPresentIcon(std::shared_ptr<engine::Sprite> sprite) {
    // Without a sprite the icon stays hidden, as SetReward left it.
    if (!presentIcon || !sprite) return;
    presentIcon->sprite = std::move(sprite);
    presentIcon->gameObject()->SetActive(true);
}

void InboxCellView::DispReceivedTime() {
    if (!cellData || !receivedTimeLbl) return;
    receivedTimeLbl->SetText(TextElapsedTimeHelper::GetElapsedTime(RealTime::Now() - cellData->ReceivedTime));
}

}  // namespace game
