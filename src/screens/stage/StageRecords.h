#pragma once
#include <string>
#include <vector>

#include "data/DatabaseAccess.h"
#include "engine/Log.h"

namespace game::StageRecords {

// Every row of a table, or none when the database refuses the read (logged with the reader's name):
// the stage screens show what they can rather than stop.
template <class T>
std::vector<T> SelectAll(const char* reader) {
    try {
        return DatabaseAccess::SelectFrom<T>().ToList();
    } catch (const DatabaseException& e) {
        engine::Log::Warning(std::string(reader) + ": " + e.what());
        return {};
    }
}

}  // namespace game::StageRecords
