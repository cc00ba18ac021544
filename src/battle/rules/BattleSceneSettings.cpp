#include "battle/rules/BattleSceneSettings.h"

#include <cmath>

#include "battle/rules/BattleBarrackSettingsLoader.h"
#include "battle/rules/RecordLookup.h"
#include "battle/rules/SettingsJson.h"
#include "data/DatabaseDate.h"
#include "data/MasterGacha.h"
#include "data/MasterStages.h"
#include "data/UserTables.h"
#include "engine/TextFormat.h"
#include "framework/AudioRequestNames.h"
#include "framework/RealTime.h"

namespace game {
namespace {

using settings_json::Json;
using settings_json::Put;
using settings_json::Take;

// A moment as the notices keep it: the general date-time text of the game's zone.
std::string MomentText(const engine::DateTime& moment) { return moment.ToOffset(DatabaseDate::Offset()).ToString(); }

engine::DateTime ParseMomentOrNow(const std::string& text, const engine::DateTime& now) {
    std::optional<engine::DateTime> parsed = engine::DateTime::TryParse(text, DatabaseDate::Offset());
    return parsed ? *parsed : now;
}

void PutItem(Json& j, const char* key, const std::shared_ptr<const Item>& item) {
    // None is written as an empty record, as the stored form always holds one.
    const Item& row = item ? *item : Item{};
    Json value = Json::object();
    Put(value, "id", row.id);
    Put(value, "name", row.name);
    Put(value, "description", row.description);
    Put(value, "item_resource_id", row.item_resource_id);
    Put(value, "item_type", row.item_type);
    Put(value, "value_1", row.value_1);
    Put(value, "value_2", row.value_2);
    Put(value, "value_3", row.value_3);
    Put(value, "value_4", row.value_4);
    Put(value, "value_5", row.value_5);
    j[key] = std::move(value);
}

void TakeItem(const Json& j, const char* key, std::shared_ptr<const Item>& item) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_object()) throw Json::type_error::create(302, std::string(key) + " is an item record", &*it);
    auto row = std::make_shared<Item>();
    Take(*it, "id", row->id);
    Take(*it, "name", row->name);
    Take(*it, "description", row->description);
    Take(*it, "item_resource_id", row->item_resource_id);
    Take(*it, "item_type", row->item_type);
    Take(*it, "value_1", row->value_1);
    Take(*it, "value_2", row->value_2);
    Take(*it, "value_3", row->value_3);
    Take(*it, "value_4", row->value_4);
    Take(*it, "value_5", row->value_5);
    item = std::move(row);
}

}  // namespace

// ---- Stage ----

bool BattleStageSettings::StageClearNotificationSettings::ShouldNotifiy() const {
    engine::DateTime now = RealTime::Now();
    engine::DateTime start = ParseMomentOrNow(notifyStartAt, now);
    if (start <= now && notifyForever) return true;
    engine::DateTime end = ParseMomentOrNow(notifyEndAt, now);
    return RealTime::Contains(start, end);
}

void BattleStageSettings::LoadFromDatabase(int stageID, int stageLevel, int stageMapScheduleID_, bool inHalfStamina) {
    level = stageLevel;
    stageMapScheduleID = stageMapScheduleID_;
    Stage row = records::ById<Stage>(stageID).value_or(Stage{});
    id = row.id;
    name = row.name;
    stamina = inHalfStamina ? static_cast<int>(std::floor(static_cast<float>(row.stamina) * 0.5f)) : row.stamina;
    backgroundID = row.stage_background_resource_id;
    backgroundWeatherID = row.background_weather_id;
    bgmRequestName = AudioRequestNames::BGM(row.bgm_request_id);
    canContinue = row.continue_enabled;
    fieldLength = row.field_length;

    StageMap map = records::ById<StageMap>(row.stage_map_id).value_or(StageMap{});
    stageCategory = map.stage_category;

    std::optional<UserStage> userStage = records::First<UserStage>([&](const UserStage& u) {
        return u.stage_id == stageID && u.stage_level == stageLevel && u.stage_map_schedule_id == stageMapScheduleID;
    });
    score = userStage ? userStage->high_score : 0;
    isScoreAttackStage = records::Any<StageScoreReward>([&](const StageScoreReward& r) { return r.stage_id == stageID; });

    bool firstClearChallenge = !userStage || !userStage->is_cleared;
    bool finalStage = map.last_stage_id == stageID;
    bool mainMap = map.stage_category == StageCategory::Main;
    SetNotifications(stageID, firstClearChallenge, finalStage, mainMap);
    endingID = firstClearChallenge && finalStage ? map.ending_movie_id : 0;

    std::optional<StageHint> hint = records::ById<StageHint>(row.stage_hint_id);
    hintMessage = hint ? hint->message : std::string();
}

void BattleStageSettings::SetNotifications(int stageID, bool firstClearChallenge, bool finalStage, bool mainMap) {
    notifications.clear();
    if (!firstClearChallenge) return;

    // The shops whose merchandise this stage unlocks, and the followers they sell.
    std::vector<ShopMerchandiseContent> contents = DatabaseAccess::SelectFrom<ShopMerchandiseContent>().ToList();
    for (const ShopBasicMerchandise& merchandise : DatabaseAccess::SelectFrom<ShopBasicMerchandise>()) {
        if (merchandise.buy_condition_stage_id != stageID) continue;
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
            notice.notifyStartAt = MomentText(shop->display_start_at);
            notice.notifyEndAt = MomentText(shop->display_end_at);
            notice.notifyForever = shop->display_forever;
            notifications.push_back(std::move(notice));
        }
    }

    // The side stories open with the first clear of the main story's last stage.
    if (finalStage && mainMap) {
        bool mainStoryCleared = false;
        for (const StageMap& map : DatabaseAccess::SelectFrom<StageMap>())
            if (map.stage_category == StageCategory::Main && map.last_stage_id != 0 &&
                UserStage::HasStageCleared(map.last_stage_id, 0, 0))
                mainStoryCleared = true;
        if (!mainStoryCleared) {
            StageClearNotificationSettings notice;
            notice.title = "「外伝ステージ」解放！";
            notice.message = "外伝にはさらなる強敵が待ち受ける！\nここでしかゲットできない\n特別な妖怪もいるぞ！";
            notice.notifyStartAt = MomentText(RealTime::Now());
            notice.notifyForever = true;
            notifications.push_back(std::move(notice));
        }
    }
}

// ---- Items ----

void BattleItemSettings::LoadFromDatabase(const std::vector<int>& useItemIDs) {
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
    for (const auto* slot : {&treasureRadar, &moneyMax, &experienceBonus, &sniper})
        if (Enabled(*slot)) items.push_back(*slot);
    return items;
}

std::vector<int> BattleItemSettings::GetEnableIDs() const {
    std::vector<int> ids;
    for (const auto& item : GetEnableItems()) ids.push_back(item->id);
    return ids;
}

// ---- The whole ----

void BattleSceneSettings::ApplyArguments(const SceneArguments& arguments) {
    std::vector<int> useItemIDs;
    if (!arguments.GetBool(SceneArguments::IsInitialScene, false)) {
        loadStageID = arguments.GetInt("StageID", 1);
        loadStageMapScheduleID = arguments.GetInt("StageMapScheduleID", 1);
        loadStageLevel = arguments.GetInt("StageLevel", 1);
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
    reward.LoadFromDatabase(constants, loadStageID, loadStageLevel, loadStageMapScheduleID, inTreasureFestival,
                            item.TreasureRadarEnabled(), item.ExperienceBonusEnabled(), item.experienceBonus.get());
    LoadBarrackSettingsFromDatabase(barrack, constants);
    cannon.LoadFromDatabase();
    follower.LoadFromDatabase(loadStageID, loadStageLevel);
    enemy.LoadFromDatabase(loadStageID, loadStageLevel);
    hyakki.LoadFromDatabase();
}

// ---- JSON ----

void to_json(Json& j, const BattleStageSettings::StageClearNotificationSettings& s) {
    j = Json::object();
    Put(j, "title", s.title);
    Put(j, "message", s.message);
    Put(j, "notifyStartAt", s.notifyStartAt);
    Put(j, "notifyEndAt", s.notifyEndAt);
    Put(j, "notifyForever", s.notifyForever);
    Put(j, "openSERequestName", s.openSERequestName);
}

void from_json(const Json& j, BattleStageSettings::StageClearNotificationSettings& s) {
    Take(j, "title", s.title);
    Take(j, "message", s.message);
    Take(j, "notifyStartAt", s.notifyStartAt);
    Take(j, "notifyEndAt", s.notifyEndAt);
    Take(j, "notifyForever", s.notifyForever);
    Take(j, "openSERequestName", s.openSERequestName);
}

void to_json(Json& j, const BattleStageSettings& s) {
    j = Json::object();
    Put(j, "id", s.id);
    Put(j, "level", s.level);
    Put(j, "stageMapScheduleID", s.stageMapScheduleID);
    Put(j, "stageCategory", s.stageCategory);
    Put(j, "score", s.score);
    Put(j, "isScoreAttackStage", s.isScoreAttackStage);
    Put(j, "name", s.name);
    Put(j, "stamina", s.stamina);
    Put(j, "canContinue", s.canContinue);
    Put(j, "fieldLength", s.fieldLength);
    Put(j, "backgroundID", s.backgroundID);
    Put(j, "backgroundWeatherID", s.backgroundWeatherID);
    Put(j, "bgmRequestName", s.bgmRequestName);
    Put(j, "hintMessage", s.hintMessage);
    Put(j, "endingID", s.endingID);
    settings_json::PutValues(j, "notifications", s.notifications);
}

void from_json(const Json& j, BattleStageSettings& s) {
    Take(j, "id", s.id);
    Take(j, "level", s.level);
    Take(j, "stageMapScheduleID", s.stageMapScheduleID);
    Take(j, "stageCategory", s.stageCategory);
    Take(j, "score", s.score);
    Take(j, "isScoreAttackStage", s.isScoreAttackStage);
    Take(j, "name", s.name);
    Take(j, "stamina", s.stamina);
    Take(j, "canContinue", s.canContinue);
    Take(j, "fieldLength", s.fieldLength);
    Take(j, "backgroundID", s.backgroundID);
    Take(j, "backgroundWeatherID", s.backgroundWeatherID);
    Take(j, "bgmRequestName", s.bgmRequestName);
    Take(j, "hintMessage", s.hintMessage);
    Take(j, "endingID", s.endingID);
    settings_json::TakeValues(j, "notifications", s.notifications);
}

void to_json(Json& j, const BattleItemSettings& s) {
    j = Json::object();
    PutItem(j, "treasureRadar", s.treasureRadar);
    PutItem(j, "moneyMax", s.moneyMax);
    PutItem(j, "experienceBonus", s.experienceBonus);
    PutItem(j, "sniper", s.sniper);
}

void from_json(const Json& j, BattleItemSettings& s) {
    TakeItem(j, "treasureRadar", s.treasureRadar);
    TakeItem(j, "moneyMax", s.moneyMax);
    TakeItem(j, "experienceBonus", s.experienceBonus);
    TakeItem(j, "sniper", s.sniper);
}

void to_json(Json& j, const BattleSceneSettings& s) {
    j = Json::object();
    j["consts"] = nullptr;
    Put(j, "loadStageID", s.loadStageID);
    Put(j, "loadStageMapScheduleID", s.loadStageMapScheduleID);
    Put(j, "loadStageLevel", s.loadStageLevel);
    Put(j, "speedUpEnabled", s.speedUpEnabled);
    Put(j, "speedUpSwitchable", s.speedUpSwitchable);
    Put(j, "autoPlayEnabled", s.autoPlayEnabled);
    Put(j, "autoPlaySwitchable", s.autoPlaySwitchable);
    Put(j, "dispatchUIStyleSwitchable", s.dispatchUIStyleSwitchable);
    Put(j, "inTreasureFestival", s.inTreasureFestival);
    Put(j, "inHalfStamina", s.inHalfStamina);
    Put(j, "stage", s.stage);
    Put(j, "reward", s.reward);
    Put(j, "follower", s.follower);
    Put(j, "enemy", s.enemy);
    Put(j, "barrack", s.barrack);
    Put(j, "cannon", s.cannon);
    Put(j, "hyakki", s.hyakki);
    Put(j, "item", s.item);
}

void from_json(const Json& j, BattleSceneSettings& s) {
    Take(j, "loadStageID", s.loadStageID);
    Take(j, "loadStageMapScheduleID", s.loadStageMapScheduleID);
    Take(j, "loadStageLevel", s.loadStageLevel);
    Take(j, "speedUpEnabled", s.speedUpEnabled);
    Take(j, "speedUpSwitchable", s.speedUpSwitchable);
    Take(j, "autoPlayEnabled", s.autoPlayEnabled);
    Take(j, "autoPlaySwitchable", s.autoPlaySwitchable);
    Take(j, "dispatchUIStyleSwitchable", s.dispatchUIStyleSwitchable);
    Take(j, "inTreasureFestival", s.inTreasureFestival);
    Take(j, "inHalfStamina", s.inHalfStamina);
    Take(j, "stage", s.stage);
    Take(j, "reward", s.reward);
    Take(j, "follower", s.follower);
    Take(j, "enemy", s.enemy);
    Take(j, "barrack", s.barrack);
    Take(j, "cannon", s.cannon);
    Take(j, "hyakki", s.hyakki);
    Take(j, "item", s.item);
}

}  // namespace game
