#include "net/ChangeUpload.h"

#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "data/Change.h"
#include "data/DatabaseAccess.h"
#include "net/API.h"

namespace game {

namespace {

// The journal rows carried by uploads that are queued or on their way, with the opening of the
// database they were read from (after a reopen the same keys name other rows).
std::set<std::pair<unsigned, int>>& InFlightRows() {
    static std::set<std::pair<unsigned, int>> rows;
    return rows;
}

// The latest upload that holds a mark, for those who wait for the rows it carries.
std::weak_ptr<UserDataUpdateAPI::Request>& LatestInFlight() {
    static std::weak_ptr<UserDataUpdateAPI::Request> latest;
    return latest;
}

// Keeps an upload's rows out of other batches from its building until it has completed or, dropped
// unsent, is destroyed: its completion handler holds the only reference.
class InFlightMark {
public:
    InFlightMark(const std::vector<Change>& rows, unsigned opening) : opening(opening) {
        ids.reserve(rows.size());
        for (const Change& row : rows) {
            ids.push_back(row.record_id);
            InFlightRows().insert({opening, row.record_id});
        }
    }
    ~InFlightMark() { Release(); }
    InFlightMark(const InFlightMark&) = delete;
    InFlightMark& operator=(const InFlightMark&) = delete;

    void Release() {
        for (int id : ids) InFlightRows().erase({opening, id});
        ids.clear();
    }

private:
    unsigned opening;
    std::vector<int> ids;
};

// The keys of the open database's rows that an upload carries.
std::set<int> InFlightKeys() {
    std::set<int> keys;
    const unsigned opening = DatabaseAccess::OpeningCount();
    for (auto it = InFlightRows().lower_bound({opening, std::numeric_limits<int>::min()});
         it != InFlightRows().end() && it->first == opening; ++it)
        keys.insert(it->second);
    return keys;
}

// Run when the queue that carried an upload has drained.
void AfterUpload() {
    if (!DatabaseAccess::IsOpen()) return;
    if (DatabaseAccess::SelectFrom<Change>().Count() > 0) {
        DatabaseAccess::UpdateUserData();
    } else {
        DatabaseAccess::DismissMaxChangeCountWarningMessageBox();
    }
}

}  // namespace

std::shared_ptr<UserDataUpdateAPI::Request> ChangeUpload::CreateUserDataUpdateAPIRequest() {
    std::optional<Change::UploadBatch> batch = Change::CreateNextUploadBatch(InFlightKeys());
    if (!batch) return nullptr;

    auto request = UserDataUpdateAPI::CreateRequest();
    UserDataUpdateAPI::UserDataUpdateOperation operation;
    operation.update_records.reserve(batch->Records.size());
    for (Change::RecordInfo& record : batch->Records)
        operation.update_records.push_back({std::move(record.ClassName), std::move(record.ValuesString)});
    request->Form.user_data_update_operations.push_back(std::move(operation));

    // The rows are deleted by their key; after a reopen (data repair makes a new file) the same keys
    // may name newer rows, which must stay. They go in one transaction, all or none: rows that stay
    // are sent again, and the server takes a record sent twice as once. Until then no other upload
    // carries them: one queued behind a request that changes them on the server would send their
    // old values after that change.
    const unsigned opening = DatabaseAccess::OpeningCount();
    auto mark = std::make_shared<InFlightMark>(batch->Rows, opening);
    request->OnComplete += [rows = std::move(batch->Rows), opening, mark](auto&) {
        if (DatabaseAccess::IsOpen() && DatabaseAccess::OpeningCount() == opening) DatabaseAccess::DeleteAll(rows);
        mark->Release();
    };
    LatestInFlight() = request;
    return request;
}

std::shared_ptr<UserDataUpdateAPI::Request> ChangeUpload::UploadInFlight() {
    auto latest = LatestInFlight().lock();
    return latest && !InFlightKeys().empty() ? latest : nullptr;
}

void ChangeUpload::UpdateUserData() {
    if (DatabaseAccess::IsLocked() || !DatabaseAccess::IsOpen()) return;
    auto request = CreateUserDataUpdateAPIRequest();
    if (!request) {
        // Rows that an upload carries keep the box until that upload's queue has drained.
        if (DatabaseAccess::SelectFrom<Change>().Count() == 0) DatabaseAccess::DismissMaxChangeCountWarningMessageBox();
        return;
    }
    API* api = API::Instance();
    if (!api) return;
    request->OnCompleteQueue += [] { AfterUpload(); };
    api->Call(request);
}

void ChangeUpload::Install() { DatabaseAccessServices::Installed().UpdateUserData = [] { UpdateUserData(); }; }

}  // namespace game
