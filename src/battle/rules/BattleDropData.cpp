/*
 * Keeps every drop in order and, beside it, a list merged by content type and ID. Null drops are
 * ignored.
 */
#include "battle/rules/BattleDropData.h"

namespace game {

void BattleDropData::AddDroppedReward(std::shared_ptr<RewardDetail> reward) {
    if (!reward) return;
    droppedRewards.push_back(reward);
    const auto* treasure = dynamic_cast<const TreasureRewardDetail*>(reward.get());
    for (GatherDropReward& entry : gatheredDroppedRewards) {
        // One treasure entry is enough, so a later treasure stays only in droppedRewards.
        if (treasure && entry.IsTreasure) return;
        if (entry.ContentType == reward->contentType && entry.ContentID == reward->contentID) {
            // Two drops of the same item with quantities 2 and 3 end as one entry with Count 5.
            entry.Count += reward->quantity;
            return;
        }
    }
    GatherDropReward entry;
    entry.ContentType = reward->contentType;
    entry.ContentID = reward->contentID;
    entry.Count = reward->quantity;
    entry.AssetURI = reward->iconAssetURI;
    entry.IsTreasure = treasure != nullptr;
    if (treasure) entry.NewTreasureStatus = treasure->newTreasureStatus;
    gatheredDroppedRewards.push_back(std::move(entry));
}

}  // namespace game
