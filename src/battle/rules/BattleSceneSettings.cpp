/*
 * Turns the arguments of a battle scene into the settings the battle is built from. ApplyArguments
 * takes the stage, level, schedule, switches and item ids, then has each part load itself, with
 * the items ahead of the rewards that depend on them. Loading the stage compares it with the
 * player's own row to find out whether this is a first-clear challenge, which decides the notices
 * and the ending movie. Notices keep their period as text, and ShouldNotifiy parses it again
 * against the current time.
 */
#include "battle/rules/BattleSceneSettings.h"

#include <cmath>

#include "battle/rules/BattleBarrackSettingsLoader.h"
#include "battle/rules/RecordLookup.h"
#include "data/DatabaseDate.h"
#include "data/MasterGacha.h"
#include "data/MasterStages.h"
#include "data/UserTables.h"
#include "engine/TextFormat.h"
#include "framework/AudioRequestNames.h"
#include "framework/RealTime.h"

namespace game {
namespace {

// A moment as the notices keep it: the general date-time text of the game's zone.
std::string MomentText(const engine::DateTime& moment) { return moment.ToOffset(DatabaseDate::Offset()).ToString(); }

// The caller passes the moment in, so a start and an end that both fail to parse fall back to the
// same instant.
engine::DateTime ParseMomentOrNow(const std::string& text, const engine::DateTime& now) {
    std::optional<engine::DateTime> parsed = engine::DateTime::TryParse(text, DatabaseDate::Offset());
    return parsed ? *parsed : now;
}

}  // namespace

// ---- Stage ----

bool BattleStageSettings::StageClearNotificationSettings::ShouldNotifiy() const {
    engine::DateTime now = RealTime::Now();
    engine::DateTime start = ParseMomentOrNow(notifyStartAt, now);
    // An endless notice that has started is decided here, without reading its end text. An
    // unreadable start counts as now and so passes the comparison.
    if (start <= now && notifyForever) return true;
    engine::DateTime end = ParseMomentOrNow(notifyEndAt, now);
    return RealTime::Contains(start, end);
}

// A stage or map without a row is replaced by a record at its defaults, so loading goes on instead
// of failing. The level and schedule come from the arguments, while the id comes from the row
// found.
void BattleStageSettings::LoadFromDatabase(int stageID, int stageLevel, int stageMapScheduleID_, bool inHalfStamina) {
    level = stageLevel;
    stageMapScheduleID = stageMapScheduleID_;
    Stage row = records::ById<Stage>(stageID).value_or(Stage{});
    id = row.id;
    name = row.name;
    // Half stamina rounds down: 15 becomes 7.5 and then 7, and a cost of 1 becomes 0.
    stamina = inHalfStamina ? static_cast<int>(std::floor(static_cast<float>(row.stamina) * 0.5f)) : row.stamina;
    backgroundID = row.stage_background_resource_id;
    backgroundWeatherID = row.background_weather_id;
    bgmRequestName = AudioRequestNames::BGM(row.bgm_request_id);
    canContinue = row.continue_enabled;
    fieldLength = row.field_length;

    StageMap map = records::ById<StageMap>(row.stage_map_id).value_or(StageMap{});
    stageCategory = map.stage_category;

    // All three keys must match, so a clear at another level or schedule does not count here. The
    // lambda reads the member stageMapScheduleID, which must already hold the new value assigned
    // at the top.
    std::optional<UserStage> userStage = records::First<UserStage>([&](const UserStage& u) {
        return u.stage_id == stageID && u.stage_level == stageLevel && u.stage_map_schedule_id == stageMapScheduleID;
    });
    score = userStage ? userStage->high_score : 0;
    // One score reward row for the stage is enough, whatever the level.
    isScoreAttackStage = records::Any<StageScoreReward>([&](const StageScoreReward& r) { return r.stage_id == stageID; });

    // A stage with no player row and one played but not yet cleared both count as a first-clear
    // challenge.
    bool firstClearChallenge = !userStage || !userStage->is_cleared;
    bool finalStage = map.last_stage_id == stageID;
    bool mainMap = map.stage_category == StageCategory::Main;
    SetNotifications(stageID, firstClearChallenge, finalStage, mainMap);
    // Replaying a cleared last stage gives 0, so its ending movie is not set again.
    endingID = firstClearChallenge && finalStage ? map.ending_movie_id : 0;

    std::optional<StageHint> hint = records::ById<StageHint>(row.stage_hint_id);
    hintMessage = hint ? hint->message : std::string();
}

void BattleStageSettings::SetNotifications(int stageID, bool firstClearChallenge, bool finalStage, bool mainMap) {
    // Clearing comes before the early return, so loading a cleared stage also drops notices left
    // from an earlier load.
    notifications.clear();
    if (!firstClearChallenge) return;

    // The shops whose merchandise this stage unlocks, and the followers they sell.
    std::vector<ShopMerchandiseContent> contents = DatabaseAccess::SelectFrom<ShopMerchandiseContent>().ToList();
    for (const ShopBasicMerchandise& merchandise : DatabaseAccess::SelectFrom<ShopBasicMerchandise>()) {
        if (merchandise.buy_condition_stage_id != stageID) continue;
        // Each follower in the merchandise's content group gets its own notice: a group with two
        // followers and one other content adds two, provided the follower and shop rows exist.
        for (const ShopMerchandiseContent& content : contents) {
            if (content.group_id != merchandise.shop_merchandise_content_group_id ||
                content.content_type != ContentType::Follower)
                continue;
            std::shared_ptr<const Follower> follower = Follower::GetFromID(content.content_id);
            std::optional<Shop> shop = records::ById<Shop>(merchandise.shop_id);
            if (!follower || !shop) continue;
            StageClearNotificationSettings notice;
            notice.title = engine::Format("「{0}」が解放!", follower->name);
            notice.message = "ショップで新たなキャラクターが\n購入できるようになりました";
            // The notice takes over the shop's display period, so it is shown only while that shop
            // is on display.
            notice.notifyStartAt = MomentText(shop->display_start_at);
            notice.notifyEndAt = MomentText(shop->display_end_at);
            notice.notifyForever = shop->display_forever;
            notifications.push_back(std::move(notice));
        }
    }

    // The side stories open with the first clear of the main story's last stage.
    if (finalStage && mainMap) {
        // One cleared last stage among the main maps means the side stories are already open. With
        // main maps ending at stages 10 and 20 and stage 10 cleared, a first clear of 20 adds no
        // second notice. Maps whose last stage is 0 are skipped.
        bool mainStoryCleared = false;
        for (const StageMap& map : DatabaseAccess::SelectFrom<StageMap>())
            if (map.stage_category == StageCategory::Main && map.last_stage_id != 0 &&
                UserStage::HasStageCleared(map.last_stage_id, 0, 0))
                mainStoryCleared = true;
        if (!mainStoryCleared) {
            StageClearNotificationSettings notice;
            notice.title = "「外伝ステージ」解放！";
            notice.message = "外伝にはさらなる強敵が待ち受ける！\nここでしかゲットできない\n特別な妖怪もいるぞ！";
            // No end text is set; with the start at the present moment and the endless flag on,
            // the notice does not need one.
            notice.notifyStartAt = MomentText(RealTime::Now());
            notice.notifyForever = true;
            notifications.push_back(std::move(notice));
        }
    }
}

// ---- Items ----

void BattleItemSettings::LoadFromDatabase(const std::vector<int>& useItemIDs) {
    // Emptying all slots first keeps items of an earlier battle from staying enabled when the new
    // list lacks them.
    treasureRadar = moneyMax = experienceBonus = sniper = nullptr;
    for (int itemID : useItemIDs) {
        std::shared_ptr<const Item> row = Item::GetFromID(itemID);
        if (!row) continue;
        switch (row->item_type) {
            case ItemType::TreasureRadar: treasureRadar = row; break;
            case ItemType::MoneyMax: moneyMax = row; break;
            case ItemType::ExperienceBonus: experienceBonus = row; break;
            case ItemType::Sniper: sniper = row; break;
            default: break;
        }
    }
}

std::vector<std::shared_ptr<const Item>> BattleItemSettings::GetEnableItems() const {
    std::vector<std::shared_ptr<const Item>> items;
    // The list holds the addresses of the slots, so walking it copies no shared pointer; its order
    // is the order of the result.
    for (const auto* slot : {&treasureRadar, &moneyMax, &experienceBonus, &sniper})
        if (Enabled(*slot)) items.push_back(*slot);
    return items;
}

std::vector<int> BattleItemSettings::GetEnableIDs() const {
    std::vector<int> ids;
    // Built from GetEnableItems, so ids and rows match position by position.
    for (const auto& item : GetEnableItems()) ids.push_back(item->id);
    return ids;
}

// ---- The whole ----

void BattleSceneSettings::ApplyArguments(const SceneArguments& arguments) {
    // Stays empty for the initial scene, and the item slots then load as empty.
    std::vector<int> useItemIDs;
    if (!arguments.GetBool(SceneArguments::IsInitialScene, false)) {
        // A missing argument means 1, so leaving out the stage id loads stage 1; only a value of 0
        // skips the loading.
        loadStageID = arguments.GetInt("StageID", 1);
        loadStageMapScheduleID = arguments.GetInt("StageMapScheduleID", 1);
        loadStageLevel = arguments.GetInt("StageLevel", 1);
        // A key that is absent or 0 is an unused item slot and adds nothing to the list.
        for (const char* key : {"UseItemID_1", "UseItemID_2", "UseItemID_3", "UseItemID_4"})
            if (int itemID = arguments.GetInt(key, 0); itemID != 0) useItemIDs.push_back(itemID);
        speedUpEnabled = arguments.GetBool("SpeedUpEnabled", false);
        autoPlayEnabled = arguments.GetBool("AutoPlayEnabled", false);
        inTreasureFestival = arguments.GetBool("InTreasureFestival", false);
        inHalfStamina = arguments.GetBool("InHalfStamina", false);
    }
    if (loadStageID == 0) return;

    // Without the content's constants the loaders use the defaults.
    const BattleConsts& constants = consts ? *consts : BattleConsts{};
    stage.LoadFromDatabase(loadStageID, loadStageLevel, loadStageMapScheduleID, inHalfStamina);
    // The items first: the lottery depends on the treasure radar and the experience bonus.
    item.LoadFromDatabase(useItemIDs);
    // The last argument is a borrowed pointer, null when no experience bonus was taken; the item
    // settings keep ownership during the call.
    reward.LoadFromDatabase(constants, loadStageID, loadStageLevel, loadStageMapScheduleID, inTreasureFestival,
                            item.TreasureRadarEnabled(), item.ExperienceBonusEnabled(), item.experienceBonus.get());
    LoadBarrackSettingsFromDatabase(barrack, constants);
    cannon.LoadFromDatabase();
    // Followers and enemies depend on the stage and level but not on the schedule.
    follower.LoadFromDatabase(loadStageID, loadStageLevel);
    enemy.LoadFromDatabase(loadStageID, loadStageLevel);
    hyakki.LoadFromDatabase();
}

}  // namespace game
