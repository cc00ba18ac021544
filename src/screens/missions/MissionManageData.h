#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/MasterCharacters.h"
#include "data/MasterGacha.h"
#include "data/UserTables.h"
#include "engine/DateTime.h"

namespace game {

// One managed mission: the master row, the player's row (changed in place and written back) and the
// reward rows of its group, with the value at which it clears and how far it has come.
class MissionManageData {
public:
    MissionManageData(std::shared_ptr<const Mission> mission, std::shared_ptr<UserMission> userMission,
                      std::vector<RewardContent> rewardContents);

    const Mission& GetMission() const { return *mission; }
    UserMission& GetUserMission() { return *userMission; }
    const UserMission& GetUserMission() const { return *userMission; }
    const std::vector<RewardContent>& RewardContents() const { return rewardContents; }

    int TargetValue() const { return targetValue; }
    int CurrentValue() const { return currentValue; }
    // Current over target, 0..1; a mission whose target is 0 counts as full.
    float Progress() const { return progress; }
    bool IsClear() const { return isClear; }
    // Not received when the record was made.
    bool IsVisible() const { return isVisible; }

    // Raised once when the mission clears.
    std::function<void(MissionManageData&)> OnClear = [](MissionManageData&) {};

    // Sets the progress (nothing once cleared), writes the row and clears the mission at the target.
    void SetCurrentValue(int value);
    void AddCurrentValue(int value) { SetCurrentValue(currentValue + value); }
    // Time left in the term (negative once over); none for a one-time mission without end.
    std::optional<engine::TimeSpan> GetRemainingTimeSpan() const;

    // The target of a mission of that kind, from the master data.
    static int TargetValueOf(const Mission& mission);

private:
    void UpdateProgress();

    std::shared_ptr<const Mission> mission;
    std::shared_ptr<UserMission> userMission;
    std::vector<RewardContent> rewardContents;
    int targetValue = 0;
    int currentValue = 0;
    float progress = 0.0f;
    bool isClear = false;
    bool isVisible = true;
};

}  // namespace game
