#pragma once
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/DatabaseEvent.h"
#include "data/Record.h"
#include "data/TableValueContainer.h"
#include "engine/DateTime.h"

namespace game {

// One row of the change journal: the user records of one committed write or transaction, waiting
// for upload. Created first of all tables when the database opens.
//
// Each journaled record is one line of content, lines joined by a line feed; a line is three fields
// joined by a tab: the record's class name, the value text of its primary key and its values text
// (TableValueContainer).
struct Change {
    int record_id = 0;
    // One line per journaled record.
    std::string content;
    // When the batch was journaled (RealTime::Now).
    engine::DateTime change_at;

    DB_TABLE(Change,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(content),
             DB_COLUMN(change_at))

    // One line of content.
    struct RecordInfo {
        std::string ClassName;
        std::string PrimaryKeyValue;
        std::string ValuesString;

        bool operator==(const RecordInfo&) const = default;
    };

    // The next upload: the records to send, merged, and the journal rows they came from, which are
    // deleted once the server has accepted them.
    struct UploadBatch {
        std::vector<RecordInfo> Records;
        std::vector<Change> Rows;
    };

    // A batch is closed once it holds this many merged records; rows are taken whole, so it can end
    // with more.
    static constexpr std::size_t MaxUploadRecordCount = 100;

    // Appends the record's line.
    void AddChangedRecord(const RecordRef& record);
    template <Record T>
    void AddChangedRecord(const T& record);
    // The lines of content; none for empty content.
    std::vector<RecordInfo> GetRecordInfos() const;

    // Merges journal rows, in the order given, into the next batch: a line whose class name and key
    // equal those of an earlier record replaces that record's values in its place, other lines are
    // appended; rows are taken until the batch holds MaxUploadRecordCount records or more. None for
    // no rows.
    static std::optional<UploadBatch> CreateUploadBatch(const std::vector<Change>& rows);
    // The next batch of the open database's journal, rows in the order they were journaled
    // (record_id), read only as far as the batch needs, leaving out the rows whose record_id is in
    // `skipped`; none when no other row is journaled or no database is open.
    static std::optional<UploadBatch> CreateNextUploadBatch(const std::set<int>& skipped = {});

private:
    // Appends the line of the record of that table; an empty line without one.
    void AddLine(const Table* table, const void* record);
};

template <Record T>
void Change::AddChangedRecord(const T& record) {
    static const std::shared_ptr<const Table> table = Table::Of<T>();
    AddLine(table.get(), &record);
}

}  // namespace game
