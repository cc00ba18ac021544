#pragma once
#include <utility>
#include <vector>

#include "data/DatabaseAccess.h"

namespace game {

// A lookup made from a whole table of the open database: built on first use, and built again
// after any database event of that table (a record written or a raw statement on it) or after the
// database was opened anew. The build runs at the first lookup after the change, so a load of many
// rows costs one build. Main thread only; meant to live in a function-local static.
template <Record T, class Index>
class TableCache {
public:
    using Builder = Index (*)(std::vector<T> rows);

    explicit TableCache(Builder build) : build(build) {}
    TableCache(const TableCache&) = delete;
    TableCache& operator=(const TableCache&) = delete;

    // The lookup as of the table's current rows. The reference holds until the next call.
    const Index& Get() {
        if (!followed || followedOpening != DatabaseAccess::OpeningCount()) {
            // The receivers belong to the database object: a reopened database needs a new one.
            DatabaseAccess::AddEventReceiver<T>([this](const DatabaseEvent&) { stale = true; });
            followed = true;
            followedOpening = DatabaseAccess::OpeningCount();
            stale = true;
        }
        if (stale) {
            index = build(DatabaseAccess::SelectFrom<T>().ToList());
            stale = false;
        }
        return index;
    }

private:
    Builder build;
    Index index{};
    bool followed = false;
    bool stale = true;
    unsigned followedOpening = 0;
};

}  // namespace game
