/*
 * Writes committed records into a journal row as lines of text, parses those lines back, and
 * merges the rows into upload batches. AddLine and GetRecordInfos are the two halves of one text
 * format and must change together. CreateNextUploadBatch pages through the stored journal and
 * leaves the merging to CreateUploadBatch, which works on the rows it is given and touches no
 * database.
 */
#include "data/Change.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

#include "data/DatabaseAccess.h"

namespace game {

void Change::AddChangedRecord(const RecordRef& record) {
    if (!record) {
        AddLine(nullptr, nullptr);
        return;
    }
    AddLine(record.GetTable(), record.Get());
}

void Change::AddLine(const Table* table, const void* record) {
    // The separator goes before a line, so content never ends with a feed of its own. Even a line
    // without a table writes two tabs, so content is no longer empty and the next line is still
    // separated.
    if (!content.empty()) content += '\n';
    if (!table) {
        content += "\t\t";
        return;
    }
    content += table->TableName();
    content += '\t';
    TableValueContainer::AppendKeyValueString(*table, record, content);
    content += '\t';
    TableValueContainer::AppendValuesString(*table, record, content);
}

std::vector<Change::RecordInfo> Change::GetRecordInfos() const {
    std::vector<RecordInfo> infos;
    if (content.empty()) return infos;
    std::size_t start = 0;
    while (true) {
        std::size_t end = content.find('\n', start);
        // The last line has no feed after it; npos as the length then takes the rest of the text.
        std::string_view line = std::string_view(content).substr(start, end == std::string::npos ? end : end - start);
        std::string_view fields[3];
        std::size_t at = 0;
        // A tab at the very end of the line makes `at` equal the size, which still yields a valid
        // empty field. Fields that are not reached stay empty. Since only the first two tabs
        // split, "A\t5\tx\ty" gives the values text "x\ty".
        for (int i = 0; i < 3 && at <= line.size(); ++i) {
            // The values text is the rest of the line.
            std::size_t tab = i < 2 ? line.find('\t', at) : std::string_view::npos;
            fields[i] = line.substr(at, tab == std::string_view::npos ? tab : tab - at);
            if (tab == std::string_view::npos) break;
            at = tab + 1;
        }
        infos.push_back({std::string(fields[0]), std::string(fields[1]), std::string(fields[2])});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return infos;
}

std::optional<Change::UploadBatch> Change::CreateUploadBatch(const std::vector<Change>& rows) {
    if (rows.empty()) return std::nullopt;
    UploadBatch batch;
    for (const Change& row : rows) {
        for (RecordInfo& line : row.GetRecordInfos()) {
            auto same = std::find_if(batch.Records.begin(), batch.Records.end(), [&](const RecordInfo& entry) {
                return entry.ClassName == line.ClassName && entry.PrimaryKeyValue == line.PrimaryKeyValue;
            });
            if (same != batch.Records.end()) {
                // The entry keeps its earlier position, so the batch is ordered by first
                // appearance but carries the latest values.
                same->ValuesString = std::move(line.ValuesString);
            } else {
                batch.Records.push_back(std::move(line));
            }
        }
        // The row is listed even if all its lines merged into earlier records or it had none, so
        // that it is deleted with the batch.
        batch.Rows.push_back(row);
        // Tested after a whole row: two rows of 60 different records close the batch at 120.
        if (batch.Records.size() >= MaxUploadRecordCount) break;
    }
    return batch;
}

std::optional<Change::UploadBatch> Change::CreateNextUploadBatch(const std::set<int>& skipped) {
    Database* database = DatabaseAccess::GetDatabase();
    if (!database) return std::nullopt;
    // In the order of journaling (the journal's clock follows the server's and can go back), read a
    // page of rows at a time: only the rows up to the one that closes the batch are needed, and a
    // long journal is not read whole for each batch.
    const std::string text = "SELECT * FROM \"" + std::string(DbTableName()) +
                             "\" WHERE record_id > ? ORDER BY record_id LIMIT " +
                             std::to_string(MaxUploadRecordCount);
    std::vector<Change> rows;
    // The lowest possible value lets the first page start at the smallest record_id, whatever its
    // sign.
    std::int64_t after = std::numeric_limits<std::int64_t>::min();
    while (true) {
        std::vector<Change> page = database->ExecuteQuery<Change>(text, {after});
        if (page.empty()) break;
        // Taken from the page before skipped rows are dropped, so paging moves on even when the
        // whole page is skipped.
        after = page.back().record_id;
        const bool last = page.size() < MaxUploadRecordCount;
        for (Change& row : page)
            if (!skipped.contains(row.record_id)) rows.push_back(std::move(row));
        if (last) break;
        // With no rows CreateUploadBatch returns none, and the dereference of the batch below
        // would be invalid.
        if (rows.empty()) continue;
        std::optional<UploadBatch> batch = CreateUploadBatch(rows);
        // Either test means the batch is closed. Otherwise merging left it short, as when 100 rows
        // of the same record become one entry, and another page is read; the batch is then rebuilt
        // from all the rows kept so far.
        if (batch->Rows.size() < rows.size() || batch->Records.size() >= MaxUploadRecordCount) return batch;
    }
    // The journal ended before a batch was filled, so whatever was collected is sent, or none if
    // nothing was.
    return CreateUploadBatch(rows);
}

}  // namespace game
