#pragma once
#include "data/UserTables.h"

namespace game {

class BattleSceneSettings;

// The start and end rows of every battle.
class BattleLogger {
public:
    BattleLogger() = delete;

    // Inserts the start log of the settings' stage, level, schedule and items; its record id (0 when
    // the write was refused).
    static int LogBegin(const BattleSceneSettings& settings);
    // Inserts the end log. Meant for the settlement's transaction: a failed write throws
    // (DatabaseException), so that the transaction is rolled back.
    static void LogEnd(int logRecordID, StageEndStatus status, int score);
};

}  // namespace game
