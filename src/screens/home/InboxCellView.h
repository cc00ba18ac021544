#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/Sprite.h"
#include "screens/home/InboxCellData.h"

namespace game {

// One row of the inbox list: the present's name with its quantity, its message, its icon and its age,
// and the button that receives it; or, given no data, the notice row.
class InboxCellView : public engine::RecyclingScrollerCell {
    ENGINE_COMPONENT(InboxCellView)

    InboxCellView() = default;
    // A copy takes the template's parts, not the shown present.
    InboxCellView(const InboxCellView& other)
        : engine::RecyclingScrollerCell(other),
          presentNameLbl(other.presentNameLbl),
          presentDetailLbl(other.presentDetailLbl),
          receivedTimeLbl(other.receivedTimeLbl),
          presentIcon(other.presentIcon),
          receiveBtn(other.receiveBtn),
          dispRoot(other.dispRoot),
          announceTextObj(other.announceTextObj),
          gemSprite(other.gemSprite),
          experienceSprite(other.experienceSprite) {}

    engine::Ref<engine::Text> presentNameLbl;
    engine::Ref<engine::Text> presentDetailLbl;
    engine::Ref<engine::Text> receivedTimeLbl;
    engine::Ref<engine::Image> presentIcon;
    engine::Ref<engine::Button> receiveBtn;
    engine::Ref<engine::GameObject> dispRoot;
    engine::Ref<engine::GameObject> announceTextObj;
    std::shared_ptr<engine::Sprite> gemSprite;
    std::shared_ptr<engine::Sprite> experienceSprite;

    std::function<void(const InboxCellData&)> ReceiveCallback;

    // No data makes the notice row (and changes nothing else).
    void SetData(const InboxCellData* data, std::function<void(const InboxCellData&)> callback);
    void InitDisp();
    void RefreshCellView() override;
    void UpdateDisp() { DispReceivedTime(); }
    void OnReceived();
    void DispAnnounceText(bool isAnnounce);
    void SetReward();
    void SetPresentIcon(std::shared_ptr<engine::Sprite> sprite);
    void DispReceivedTime();

    const std::optional<InboxCellData>& CellData() const { return cellData; }

protected:
    void Start() override;

private:
    std::optional<InboxCellData> cellData;
    int rewardRequest = 0;  // the icon load that the shown row waits for
};

}  // namespace game
