#pragma once
#include <gtest/gtest.h>

#include "AccessTestSupport.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseDate.h"
#include "engine/DateTime.h"

namespace game::testing {

// The game's rules over a freshly opened database of the application: fixture rows are written
// straight into its tables.
class RulesTest : public DatabaseAccessTest {
protected:
    void SetUp() override {
        DatabaseAccessTest::SetUp();
        DatabaseAccess::Open();
    }

    template <Record T>
    T Put(T row) {
        DatabaseAccess::GetDatabase()->Insert(row);
        return row;
    }
};

// A wall-clock time of the game's UTC+9 zone.
inline engine::DateTime Jst(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return engine::DateTime(year, month, day, hour, minute, second, 0, DatabaseDate::Offset());
}

}  // namespace game::testing
