/*
 * Gives each mission test its own temporary folder, engine and database, with helpers that insert
 * missions and stage rows and look up the outcome. SetUp stores a status row of rank 10 and sets
 * the clock but leaves the mission manager uninitialised, so that missions a test inserts first
 * are there for the manager's first pass. Managed searches the manager's list in memory while
 * StoredRow reads the database, which lets a test check both sides.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/DatabaseAccess.h"
#include "data/Prefs.h"
#include "engine/DataFolder.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "framework/RealTime.h"
#include "screens/missions/MissionManager.h"
#include "support/ScopedConfiguration.h"
#include "support/TempFolder.h"

namespace mission_test {

// Dereferences the parse result unchecked, so the text must be a valid ISO date with its offset.
inline engine::DateTime At(const char* iso) { return *engine::DateTime::ParseIso(iso); }

// A fresh database with the player's status row, the clock held at a fixed time (no frames are
// stepped, so it does not move) and the mission manager of a fresh process.
class MissionEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Get<engine::DataFolder>().SetPath(folder.Path());
        ASSERT_TRUE(test_support::LoadConfiguration());
        game::DatabaseAccess::Open();
        game::MissionManager::Reset();
        game::UserPlayingStatus status;
        status.rank = 10;
        game::DatabaseAccess::Insert(status);
        // Must follow the insert: the shared status is selected again from the stored row.
        game::UserPlayingStatus::ReselectShared();
        // A Monday noon in the reference zone.
        SetNow("2026-03-02T12:00:00+09:00");
    }
    // Runs before the members are destroyed, so the database is closed while its folder still
    // exists.
    void TearDown() override {
        game::MissionManager::Reset();
        game::DatabaseAccess::Close();
    }

    static void SetNow(const char* iso) { game::RealTime::SetReferenceDate(At(iso)); }

    // A one-time mission shown from a Monday on, without end, counting logins to 1.
    static game::Mission MakeMission(int id, game::MissionType type = game::MissionType::Once,
                                     game::MissionClearConditionType condition = game::MissionClearConditionType::LoginCount,
                                     int value1 = 1, int value2 = 0) {
        game::Mission mission;
        mission.id = id;
        mission.name = "ミッション" + std::to_string(id);
        mission.mission_type = type;
        mission.term_start_at = At("2026-01-05T00:00:00+09:00");
        mission.term_forever = true;
        // Filled although the mission runs forever: resetting a one-time mission takes its row's
        // term end from here.
        mission.term_end_at = At("2027-01-01T00:00:00+09:00");
        mission.mission_clear_condition_type = condition;
        mission.clear_condition_value_1 = value1;
        mission.clear_condition_value_2 = value2;
        mission.reward_content_group_id = id;
        mission.sort_order = id;
        return mission;
    }
    static void Put(game::Mission mission) { game::DatabaseAccess::Insert(mission); }
    static void PutStage(int stageId, game::TreasureStatus treasure, int clearCount = 1, bool cleared = true,
                         game::StageCategory category = game::StageCategory::Main) {
        game::UserStage row;
        row.stage_id = stageId;
        row.stage_category = category;
        row.is_cleared = cleared;
        row.treasure_status = treasure;
        row.clear_count = clearCount;
        game::DatabaseAccess::Insert(row);
    }
    // Null means the mission is not managed; one that is managed but invisible is still found.
    static std::shared_ptr<game::MissionManageData> Managed(int id) {
        for (const auto& entry : game::MissionManager::ManagedMissions())
            if (entry->GetMission().id == id) return entry;
        return nullptr;
    }
    // The stored row of that mission.
    static std::optional<game::UserMission> StoredRow(int id) {
        for (const game::UserMission& row : game::DatabaseAccess::SelectFrom<game::UserMission>().ToList())
            if (row.mission_id == id) return row;
        return std::nullopt;
    }

    // Declared before the engine and therefore destroyed after it.
    test_support::TempFolder folder;
    engine::Engine engine;
};

}  // namespace mission_test
