/*
 * Fills one recycled row of the mission window from a MissionCellData and reports a click on the
 * receive button. SetData stores a copy of the data and hands over to InitDisp, which sets texts,
 * bar and tags and calls SetReward for the reward part. Later refreshes touch the remaining time
 * alone. Icons arrive through a callback, so rewardRequest, raised on each SetReward, decides
 * whether a late one still belongs to the row.
 */
#include "screens/missions/MissionCellView.h"

#include "data/ItemType.h"
#include "engine/TextFormat.h"
#include "ui/LocalizedText.h"
#include "ui/TextPictograph.h"
#include "ui/TextRemainTimeHelper.h"

namespace game {

namespace {

// Writes *item on success only, so a caller may dereference it after true and must not after
// false. A null item asks just for the answer.
bool IsAllRaiser(const RewardContent& reward, std::shared_ptr<const Item>* item) {
    if (reward.content_type != ContentType::Item) return false;
    std::shared_ptr<const Item> found = Item::GetFromID(reward.content_id);
    if (!found ||
        (found->item_type != ItemType::LevelLimitAllRaiser && found->item_type != ItemType::FacilityLevelLimitAllRaiser))
        return false;
    if (item) *item = found;
    return true;
}

}  // namespace

void MissionCellView::Start() {
    if (!completeButton) return;
    // The lambda holds a Ref and tests it, because the click may come after the cell is gone. The
    // data is read at click time, so a recycled row reports the mission it shows now.
    engine::Ref<MissionCellView> self(this);
    completeButton->onClick.Add([self] {
        if (self && self->missionCellData && self->missionCellData->IsClear)
            self->OnCompleteCallback(*self->missionCellData);
    });
}

void MissionCellView::SetData(const MissionCellData& data, std::function<void(const MissionCellData&)> callback) {
    missionCellData = data;
    // An empty callback becomes a no-op, because calling an empty std::function throws and the
    // click handler does not test it.
    OnCompleteCallback = callback ? std::move(callback) : [](const MissionCellData&) {};
    InitDisp();
}

void MissionCellView::InitDisp() {
    if (!missionCellData) return;
    MissionCellData& data = *missionCellData;
    if (missionNameLbl) missionNameLbl->SetText(data.MissionName);
    if (remainPeriodLbl) remainPeriodLbl->gameObject()->SetActive(!data.IsMissionNotFinishPeriod);
    UpdateMissionRemainTime();
    if (completeButton) completeButton->gameObject()->SetActive(data.IsClear);
    if (completeCellSelect) completeCellSelect->SetActive(data.IsClear);
    if (progressLbl) {
        // A target of 1 would read as "0/1" and gets no label; 3 of 5 reads "3/5".
        const bool shown = !data.IsClear && data.TargetValue > 1;
        progressLbl->gameObject()->SetActive(shown);
        if (shown) progressLbl->SetText(engine::Format("{0}/{1}", data.CurrentValue, data.TargetValue));
    }
    if (progressSlider) {
        progressSlider->SetMaxValue(1);
        progressSlider->SetValueWithoutNotify(data.ProgressValue);
    }
    SetReward();
    if (dailyLblObject) dailyLblObject->SetActive(data.MissionDataType == MissionType::Daily);
    if (weeklyLblObject) weeklyLblObject->SetActive(data.MissionDataType == MissionType::Weekly);
}

void MissionCellView::RefreshCellView() {
    engine::RecyclingScrollerCell::RefreshCellView();
    UpdateMissionRemainTime();
}

void MissionCellView::UpdateMissionRemainTime() {
    if (!missionCellData || missionCellData->IsMissionNotFinishPeriod || !missionCellData->GetRemainTimeAction) return;
    // An empty answer keeps the period last stored, so the label still gets a text.
    if (std::optional<engine::TimeSpan> remain = missionCellData->GetRemainTimeAction())
        missionCellData->MissionRemainPeriod = *remain;
    if (remainPeriodLbl) remainPeriodLbl->SetText(TextRemainTimeHelper::GetRemainTime(missionCellData->MissionRemainPeriod, true));
}

// A recycled row may get another mission before an icon arrives: only the latest load is shown.
void MissionCellView::SetReward() {
    // Both reward pictures are hidden first, so a reused row does not show the former reward while
    // the new icon loads or when the kind has none.
    if (rewardIcon) rewardIcon->gameObject()->SetActive(false);
    if (pictographImg) pictographImg->gameObject()->SetActive(false);
    if (!missionCellData) return;
    MissionCellData& data = *missionCellData;
    const RewardContent& reward = data.MissionRewardData;
    const int request = ++rewardRequest;
    std::string pictograph;
    switch (reward.content_type) {
        case ContentType::Follower:
        case ContentType::Item:
        case ContentType::Facility: {
            engine::Ref<MissionCellView> self(this);
            ContentHelper::SetContentResourceData(reward.content_type, reward.content_id,
                                                  [self, request](std::shared_ptr<engine::Sprite> sprite) {
                                                      // Mission A loads as request 1, then the row is
                                                      // reused for B as request 2: A's late icon finds 1
                                                      // != 2 and is dropped.
                                                      if (!self || self->rewardRequest != request || !self->rewardIcon)
                                                          return;
                                                      self->rewardIcon->sprite = sprite;
                                                      self->rewardIcon->gameObject()->SetActive(sprite != nullptr);
                                                  });
            break;
        }
        case ContentType::Experience:
            pictograph = engine::Format("{0}", TextPictographExtensions::ToPictographTag(TextPictograph::Exp));
            break;
        case ContentType::FreeGem:
        case ContentType::PayGem:
            pictograph = engine::Format("{0}", TextPictographExtensions::ToPictographTag(TextPictograph::Gem));
            break;
        default: break;
    }
    if (pictographImg) {
        pictographImg->SetText(pictograph);
        pictographImg->gameObject()->SetActive(!pictograph.empty());
    }
    if (!rewardNameLbl) return;
    rewardNameLbl->gameObject()->SetActive(!data.RewardName.empty());
    std::shared_ptr<const Item> item;
    // Experience puts RewardCountName before the number; the other plain rewards put it after.
    if (reward.content_type == ContentType::Experience) {
        rewardNameLbl->SetText(engine::Format("{0}{1}{2}", data.RewardName, data.RewardCountName, data.RewardCount));
    } else if (IsAllRaiser(reward, &item)) {
        // data refers to the stored copy, so the amount worked out here also reaches
        // OnCompleteCallback with a later click.
        data.AllRaiserItemData = ContentHelper::GetLevelLimitItemData(*item, reward.quantity);
        rewardNameLbl->SetText(
            LocalizedText::GetTextFormat("MissionAllRaiserItemName", data.RewardName, data.AllRaiserItemData.AfterLimitUserValue));
    } else {
        rewardNameLbl->SetText(engine::Format("{0}{1}{2}", data.RewardName, data.RewardCount, data.RewardCountName));
    }
}

}  // namespace game
