/*
 * Writes one row when a battle begins and another when it ends. The record id that LogBegin
 * returns has to be kept for the length of the battle and passed to LogEnd, which stores it in the
 * end row to tie the two together.
 */
#include "battle/rules/BattleLogger.h"

#include "battle/rules/BattleSceneSettings.h"
#include "battle/rules/RecordLookup.h"
#include "data/DatabaseAccess.h"
#include "framework/RealTime.h"

namespace game {

int BattleLogger::LogBegin(const BattleSceneSettings& settings) {
    UserStageStartLog row;
    row.stage_id = settings.stage.id;
    row.level = settings.stage.level;
    row.stage_map_schedule_id = settings.stage.stageMapScheduleID;
    row.is_coop = false;
    row.battle_item_experience_bonus_used = settings.item.ExperienceBonusEnabled();
    row.battle_item_money_max_used = settings.item.MoneyMaxEnabled();
    row.battle_item_treasure_radar_used = settings.item.TreasureRadarEnabled();
    row.battle_item_sniper_used = settings.item.SniperEnabled();
    row.logged_at = RealTime::Now();
    // The event columns are not filled.
    row.is_treasure_festival = false;
    row.is_half_stamina = false;
    row.stage_map_event_schedule_id = 0;
    DatabaseAccess::Insert(row);
    // Read after the insert, since a new row has no record id of its own before it.
    return row.record_id;
}

void BattleLogger::LogEnd(int logRecordID, StageEndStatus status, int score) {
    UserStageEndLog row;
    row.user_stage_start_log_record_id = logRecordID;
    row.stage_end_status = status;
    row.score = score;
    row.logged_at = RealTime::Now();
    records::InsertOrThrow(row);
}

}  // namespace game
