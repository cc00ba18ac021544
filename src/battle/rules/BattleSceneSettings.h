#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/engine/BattleBarrackSettings.h"
#include "battle/rules/BattleCannonSettings.h"
#include "battle/rules/BattleConsts.h"
#include "battle/rules/BattleEnemySettings.h"
#include "battle/rules/BattleFollowerSettings.h"
#include "battle/rules/BattleHyakkiSettings.h"
#include "battle/rules/BattleRewardSettings.h"
#include "data/Enumerations.h"
#include "data/MasterCharacters.h"
#include "data/RecordJson.h"
#include "framework/JsonFields.h"
#include "framework/SceneArguments.h"

namespace game {

// The stage of a battle as the screens and the settlement read it.
class BattleStageSettings {
public:
    // A notice shown after a first clear (a shop unlock, the side stories).
    class StageClearNotificationSettings {
    public:
        std::string title;
        std::string message;
        std::string notifyStartAt;  // a moment as text; one that does not parse means now
        std::string notifyEndAt;    // likewise
        bool notifyForever = false; // no end
        std::string openSERequestName;  // sound played when the notice opens

        // Whether the notice is shown now (RealTime::Now).
        bool ShouldNotifiy() const;

        API_FIELDS(StageClearNotificationSettings, API_FIELD(title), API_FIELD(message), API_FIELD(notifyStartAt),
                   API_FIELD(notifyEndAt), API_FIELD(notifyForever), API_FIELD(openSERequestName))
    };

    int id = 0;
    int level = 0;
    int stageMapScheduleID = 0;
    StageCategory stageCategory{};
    int score = 0;  // the player's high score of this stage, level and schedule
    bool isScoreAttackStage = false;
    std::string name;
    int stamina = 0;  // paid on a clear
    bool canContinue = false;
    float fieldLength = 0;
    int backgroundID = 0;
    int backgroundWeatherID = 0;
    std::string bgmRequestName;
    std::string hintMessage;
    int endingID = 0;  // the movie after a first clear of the map's last stage
    std::vector<StageClearNotificationSettings> notifications;

    void LoadFromDatabase(int stageID, int stageLevel, int stageMapScheduleID, bool inHalfStamina);
    // The first-clear notices: none unless this is a first-clear challenge.
    void SetNotifications(int stageID, bool firstClearChallenge, bool finalStage, bool mainMap);

    API_FIELDS(BattleStageSettings, API_FIELD(id), API_FIELD(level), API_FIELD(stageMapScheduleID),
               API_FIELD(stageCategory), API_FIELD(score), API_FIELD(isScoreAttackStage), API_FIELD(name),
               API_FIELD(stamina), API_FIELD(canContinue), API_FIELD(fieldLength), API_FIELD(backgroundID),
               API_FIELD(backgroundWeatherID), API_FIELD(bgmRequestName), API_FIELD(hintMessage), API_FIELD(endingID),
               API_FIELD(notifications))
};

// The battle items taken along, one per kind; a slot is null for none.
class BattleItemSettings {
public:
    std::shared_ptr<const Item> treasureRadar;
    std::shared_ptr<const Item> moneyMax;
    std::shared_ptr<const Item> experienceBonus;
    std::shared_ptr<const Item> sniper;

    // A slot counts when it holds an item whose id is not 0 (a stored copy holds an empty record for
    // none).
    bool TreasureRadarEnabled() const { return Enabled(treasureRadar); }
    bool MoneyMaxEnabled() const { return Enabled(moneyMax); }
    bool ExperienceBonusEnabled() const { return Enabled(experienceBonus); }
    bool SniperEnabled() const { return Enabled(sniper); }

    // Each id's Item row goes into the slot of its type (a later one of the same type replaces an
    // earlier one); other types and ids without a row are left out.
    void LoadFromDatabase(const std::vector<int>& useItemIDs);
    // The enabled items' ids and rows in the order treasure radar, money max, experience bonus, sniper.
    std::vector<int> GetEnableIDs() const;
    std::vector<std::shared_ptr<const Item>> GetEnableItems() const;

    // Each slot as the Item record with all its columns; an empty slot as a record at its defaults.
    API_FIELDS(BattleItemSettings, API_FIELD(treasureRadar), API_FIELD(moneyMax), API_FIELD(experienceBonus),
               API_FIELD(sniper))

private:
    static bool Enabled(const std::shared_ptr<const Item>& item) { return item && item->id != 0; }
};

// Everything a battle is built from: the stage, level and schedule, the items, the switches of the
// HUD, the event flags and the settings read from master and user data, with the constants.
class BattleSceneSettings {
public:
    std::shared_ptr<BattleConsts> consts;
    int loadStageID = 0;  // 0: load nothing
    int loadStageMapScheduleID = 0;
    int loadStageLevel = 0;
    bool speedUpEnabled = false;
    bool speedUpSwitchable = true;
    bool autoPlayEnabled = false;
    bool autoPlaySwitchable = true;
    bool dispatchUIStyleSwitchable = true;
    bool inTreasureFestival = false;
    bool inHalfStamina = false;
    BattleStageSettings stage;
    BattleRewardSettings reward;
    BattleFollowerSettings follower;
    BattleEnemySettings enemy;
    BattleBarrackSettings barrack;
    BattleCannonSettings cannon;
    BattleHyakkiSettings hyakki;
    BattleItemSettings item;

    const std::shared_ptr<BattleConsts>& Consts() const { return consts; }
    void SetConsts(std::shared_ptr<BattleConsts> value) { consts = std::move(value); }

    // Reads the "Battle" scene's arguments ("IsInitialScene" true keeps the fields as they are) and,
    // unless the stage id is 0, loads every part: stage, items, rewards, barrack, cannon, followers,
    // enemies, the special.
    void ApplyArguments(const SceneArguments& arguments);

    // The suspended battle's text: "consts" is written as null and not read (the constants are stored
    // apart, SuspendedBattle).
    API_FIELDS(BattleSceneSettings, API_NULL_FIELD(consts), API_FIELD(loadStageID), API_FIELD(loadStageMapScheduleID),
               API_FIELD(loadStageLevel), API_FIELD(speedUpEnabled), API_FIELD(speedUpSwitchable),
               API_FIELD(autoPlayEnabled), API_FIELD(autoPlaySwitchable), API_FIELD(dispatchUIStyleSwitchable),
               API_FIELD(inTreasureFestival), API_FIELD(inHalfStamina), API_FIELD(stage), API_FIELD(reward),
               API_FIELD(follower), API_FIELD(enemy), API_FIELD(barrack), API_FIELD(cannon), API_FIELD(hyakki),
               API_FIELD(item))
};

}  // namespace game
