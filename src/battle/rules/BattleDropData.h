#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/BattleRewardSettings.h"

namespace game {

// What the dying enemies of one battle let fall: every drop in order, and the same merged by content
// for the lose screen. Only appended to; a continued battle keeps it.
class BattleDropData {
public:
    // One content of the merged list (the treasure is one entry of its own).
    class GatherDropReward {
    public:
        bool IsTreasure = false;
        TreasureStatus NewTreasureStatus{};  // for the treasure only
        int Count = 0;                       // the summed quantities
        game::ContentType ContentType{};
        int ContentID = 0;
        std::string AssetURI;  // the icon of the first drop of that content
    };

    std::vector<std::shared_ptr<RewardDetail>> droppedRewards;
    std::vector<GatherDropReward> gatheredDroppedRewards;

    // Records one drop: appended to the drops, and added to the entry of its content (a second
    // treasure adds nothing to the merged list) or appended as a new entry.
    void AddDroppedReward(std::shared_ptr<RewardDetail> reward);
    bool ExistsDroppedReward() const { return !droppedRewards.empty(); }
    std::vector<GatherDropReward> GetGatheredRewards() const { return gatheredDroppedRewards; }
};

}  // namespace game
