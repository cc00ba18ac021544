#pragma once
// The model of one stage map as the player is about to play it: the map, its category, the chosen
// level, the map's number of levels, the schedule it is open under and the carousel positions, with
// the master and user rows the selection rules need (read once per SyncData) and the rules
// themselves: all clear by level, the reset of a reopened map, great treasures, stamina with the
// half-stamina events, the dispatch condition of a party, the treasure radar, the rewards already
// got, recommended followers of a hint, the display texts, and the settings that remember the
// chosen level, the focused stage and the target of a targeted treasure festival.
//
// Missing rows give neutral answers (false, 0, empty text, none); nothing here throws.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Enumerations.h"
#include "data/ItemType.h"
#include "data/MasterCharacters.h"
#include "data/MasterStages.h"
#include "data/UserTables.h"
#include "engine/Math.h"
#include "engine/Task.h"

namespace game {

class StageSelectScrollData;

class StageSelectData {
public:
    // Settings keys; the map or event-schedule id is appended in decimal.
    static constexpr const char* SelectedStageLevelKey = "SelectedStageLevel";
    static constexpr const char* SelectedStageIndexKey = "SelectedStageIndex";
    static constexpr const char* TargetStageTreasureFestivalKey = "TargetStageTreasureFestival";

    int StageMapID = 0;
    int StageCategory = 0;
    int StageLevel = 0;
    int StageMaxLevel = 0;
    int StageMapScheduleID = 0;
    int StartIndex = 0;
    int NextIndex = 0;
    int TotalStages = 0;
    int MaxStages = 0;
    int OpeningID = 0;
    int BackgroundResourceID = 0;
    int CharacterResourceID = 0;
    int LastStageID = 0;

    bool IsStoryMode() const { return StageCategory == static_cast<int>(StageCategory::Main); }
    const std::vector<Stage>& RecordStages() const { return recordStages; }
    const StageMap* RecordStageMap() const { return recordStageMap ? &*recordStageMap : nullptr; }
    const StageMapSchedule* RecordStageMapSchedule() const {
        return recordStageMapSchedule ? &*recordStageMapSchedule : nullptr;
    }
    const std::vector<UserStage>& RecordUserStages() const { return recordUserStages; }

    // Reads the map and schedule rows of StageMapID and StageMapScheduleID, every Stage and every
    // UserStage row, and the reward logs of the acquisition rules.
    void SyncData();

    // Every stage of the map cleared at the level (0: at every level) under the schedule.
    bool RequireIsAllClear(const StageMap* stageMap, const StageMapSchedule* schedule, int stageLevel) const;
    bool RequireIsAllClear(int stageMapID, int scheduleID, int stageLevel) const;
    bool RequireIsLevelAllClear(int stageMapID, int scheduleID, int stageLevel) const {
        return RequireIsAllClear(stageMapID, scheduleID, stageLevel);
    }
    // Clears the progress of a map that resets on reopening once a newer opening has begun (or when
    // forced); the rows are written and read again.
    void ResetUserStage(const StageMap& stageMap, const StageMapSchedule& schedule, bool forced);
    int RequireStagesGreatTreasureStatus(const StageMap* stageMap, const StageMapSchedule* schedule) const;
    int RequireStagesGreatTreasureStatus(int stageMapID, int scheduleID) const;
    bool RequireGreatTreasureGetable(const StageMap* stageMap, const StageMapSchedule* schedule) const;
    static int RequireTotalStages(int stageMapID);

    // Whether the player's stamina pays for the stage (halved under a half-stamina event while the
    // server is reachable).
    static bool RequireCheckUserStamina(int stageID, int stageMapID);
    static bool CheckUserIsMaxStamina();
    // Fills allowList with the members of the party that the condition lets through (all of them
    // without a condition), in the order of their slots; true when there is at least one.
    static bool CheckStageDispatch(const StageDispatchCondition* condition, int selectedPartyNumber,
                                   std::vector<std::shared_ptr<const Follower>>& allowList);
    bool CheckTreasureRadarUsable(const StageSelectScrollData& scrollData) const;
    // The first Item row (table order) of the type: the row a pre-battle item switch stands for.
    static std::optional<Item> RequireItemOfType(ItemType itemType);
    static int RequireUserItemQuantity(ItemType itemType);
    static int ItemTypeRequireResourceID(ItemType itemType);

    bool CheckScoreRewardAcquired(const StageSelectScrollData& scrollData, const StageScoreReward* scoreReward) const;
    bool CheckClearRewardAcquired(const StageSelectScrollData& scrollData, const StageClearReward& clearReward) const;
    bool CheckEnemyRewardAcquired(const StageSelectScrollData& scrollData, const StageEnemyReward& enemyReward) const;

    static std::string GetTextDropPercent(int percent);
    static std::string GetTextDropLimit(DropCountLimitType type);
    static std::string GetTextAcquired() { return "取得済み"; }
    static std::string GetTextScoreCondition(int score, engine::Color colorBase, engine::Color colorScore);
    std::string GetTextStageLevel(const StageMap* stageMap, const StageMapSchedule* schedule, int stageLevel,
                                  int maxLevel, bool isStageSelect) const;
    std::string GetTextStageLevel(int stageMapID, int scheduleID, int stageLevel, int maxLevel,
                                  bool isStageSelect) const;
    static std::string GetTextStageMapEventType(const StageMapEventSchedule& eventSchedule);

    static int ImportStageLevel(int stageMapID);
    static void ExportStageLevel(int stageMapID, int stageLevel);
    static int ImportStageIndex(int stageMapID);
    static void ExportStageIndex(int stageMapID, int stageIndex);
    // The target stage of a targeted treasure festival chosen in the event's current opening; 0 for
    // none. Stored as "<stage id, at least six digits>-<moment of choice, ISO-8601>", read by splitting
    // at the first "-", so that the text means the same whatever the device's language and however
    // long the stage id.
    static int ImportTargetStageTreasureFestival(const StageMapEventSchedule* eventSchedule);
    static void ExportTargetStageTreasureFestival(const StageMapEventSchedule* eventSchedule, int stageID);
    static void ResetPrefsKey();

    // The followers a hint recommends: those it names, then those whose stats or abilities match it.
    static std::vector<std::shared_ptr<const Follower>> CheckHintRecommendationFollower(const StageHint& stageHint);

    // Opens the character detail box of an enemy with its hit points and strongest attack scaled by
    // strengthRate percent (the detail icons loaded first); an enemy not yet met shows the unknown
    // character's thumbnail. Every asset it loads is added once to loadedAssetURIs, whose owner
    // releases them and must outlive the task; without a list nothing is recorded.
    static engine::Task<> ShowCharacterDetailForEnemy(int enemyID, int strengthRate, bool hasEncountered,
                                                      std::vector<std::string>* loadedAssetURIs = nullptr);
    // Loads the attribute icon of every attribute and the icon of every ability type, then waits until
    // nothing loads; the URIs go into loadedAssetURIs as above.
    static engine::Task<> PreloadDetailAsset(std::vector<std::string>* loadedAssetURIs = nullptr);
    // Every ability type, in ascending order.
    static const std::vector<AbilityType>& AllAbilityTypes();

    // Whether the API client sees the network; events count only then.
    static bool IsReachable();

private:
    static bool ParseTargetStageTreasureFestival(const std::string& text, int& stageID, engine::DateTime& chosenAt);
    std::optional<StageMap> FindStageMap(int stageMapID) const;
    std::optional<StageMapSchedule> FindSchedule(int scheduleID) const;

    std::vector<Stage> recordStages;
    std::optional<StageMap> recordStageMap;
    std::optional<StageMapSchedule> recordStageMapSchedule;
    std::vector<UserStage> recordUserStages;
};

}  // namespace game
