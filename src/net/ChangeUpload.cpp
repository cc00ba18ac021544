#include "net/ChangeUpload.h"

#include "data/Change.h"
#include "data/DatabaseAccess.h"
#include "net/API.h"

namespace game {

namespace {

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
    std::optional<Change::UploadBatch> batch = Change::CreateNextUploadBatch();
    if (!batch) return nullptr;

    auto request = UserDataUpdateAPI::CreateRequest();
    UserDataUpdateAPI::UserDataUpdateOperation operation;
    operation.update_records.reserve(batch->Records.size());
    for (Change::RecordInfo& record : batch->Records)
        operation.update_records.push_back({std::move(record.ClassName), std::move(record.ValuesString)});
    request->Form.user_data_update_operations.push_back(std::move(operation));

    // The rows are deleted by their key; after a reopen (data repair makes a new file) the same keys
    // may name newer rows, which must stay. They go in one transaction, all or none: rows that stay
    // are sent again, and the server takes a record sent twice as once.
    request->OnComplete += [rows = std::move(batch->Rows), opening = DatabaseAccess::OpeningCount()](auto&) {
        if (!DatabaseAccess::IsOpen() || DatabaseAccess::OpeningCount() != opening) return;
        DatabaseAccess::DeleteAll(rows);
    };
    return request;
}

void ChangeUpload::UpdateUserData() {
    if (DatabaseAccess::IsLocked() || !DatabaseAccess::IsOpen()) return;
    auto request = CreateUserDataUpdateAPIRequest();
    if (!request) {
        DatabaseAccess::DismissMaxChangeCountWarningMessageBox();
        return;
    }
    API* api = API::Instance();
    if (!api) return;
    request->OnCompleteQueue += [] { AfterUpload(); };
    api->Call(request);
}

void ChangeUpload::Install() { DatabaseAccessServices::Installed().UpdateUserData = [] { UpdateUserData(); }; }

}  // namespace game
