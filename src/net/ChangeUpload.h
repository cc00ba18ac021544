#pragma once
#include <memory>

#include "net/Endpoints.h"

namespace game {

// The upload of the change journal with "/user_data/update". Each upload carries the next batch of
// the journal (Change::CreateNextUploadBatch): one operation whose update records are the batch's
// merged records, in order. The batch's journal rows are deleted in one transaction when the server
// has accepted it, all of them or none; an upload that fails stays at the head of the API queue under
// its error handling, and its rows go again with a later upload. Main thread only.
class ChangeUpload {
public:
    // The next upload request, not queued; null when the journal is empty.
    static std::shared_ptr<UserDataUpdateAPI::Request> CreateUserDataUpdateAPIRequest();

    // What DatabaseAccess::UpdateUserData runs: queues the next upload on the API and, once the
    // queue has drained, the one after it, until the journal is empty. When the journal is found
    // empty, the offline warning box, if shown, is dismissed and its waiting action runs. Nothing
    // while the database is locked or closed.
    static void UpdateUserData();

    // Installs UpdateUserData as the database access's upload hook.
    static void Install();
};

}  // namespace game
