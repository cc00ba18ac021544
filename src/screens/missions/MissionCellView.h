#pragma once
#include <functional>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "screens/missions/MissionCellData.h"

namespace game {

// One row of the mission window: the mission's name, its remaining time, its progress ("{0}/{1}" while
// open and the target is above 1, and the bar), its reward and its daily or weekly tag; a cleared
// mission shows its highlight and the receive button.
class MissionCellView : public engine::RecyclingScrollerCell {
    ENGINE_COMPONENT(MissionCellView)

    MissionCellView() = default;
    // A copy takes the template's parts, not the shown mission.
    MissionCellView(const MissionCellView& other)
        : engine::RecyclingScrollerCell(other),
          completeCellSelect(other.completeCellSelect),
          missionNameLbl(other.missionNameLbl),
          remainPeriodLbl(other.remainPeriodLbl),
          rewardIcon(other.rewardIcon),
          pictographImg(other.pictographImg),
          rewardNameLbl(other.rewardNameLbl),
          progressLbl(other.progressLbl),
          completeButton(other.completeButton),
          progressSlider(other.progressSlider),
          dailyLblObject(other.dailyLblObject),
          weeklyLblObject(other.weeklyLblObject) {}

    engine::Ref<engine::GameObject> completeCellSelect;
    engine::Ref<engine::Text> missionNameLbl;
    engine::Ref<engine::Text> remainPeriodLbl;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Text> pictographImg;
    engine::Ref<engine::Text> rewardNameLbl;
    engine::Ref<engine::Text> progressLbl;
    engine::Ref<engine::Button> completeButton;
    engine::Ref<engine::Slider> progressSlider;
    engine::Ref<engine::GameObject> dailyLblObject;
    engine::Ref<engine::GameObject> weeklyLblObject;

    std::function<void(const MissionCellData&)> OnCompleteCallback = [](const MissionCellData&) {};

    void SetData(const MissionCellData& data, std::function<void(const MissionCellData&)> callback);
    void InitDisp();
    void RefreshCellView() override;
    void UpdateDisp() { UpdateMissionRemainTime(); }
    void UpdateMissionRemainTime();

    const std::optional<MissionCellData>& CellData() const { return missionCellData; }

protected:
    void Start() override;

private:
    void SetReward();

    std::optional<MissionCellData> missionCellData;
    int rewardRequest = 0;
};

}  // namespace game
