#pragma once
#include <memory>

#include "net/Endpoints.h"

namespace game {

// The upload of the change journal with "/user_data/update". Each upload carries the next batch of
// the journal (Change::CreateNextUploadBatch): one operation whose update records are the batch's
// merged records, in order. The batch's journal rows are deleted in one transaction when the server
// has accepted it, all of them or none.
//
// From its building until it completes, an upload's rows go with no other upload: one queued while
// it waits carries only the rows journaled since, so that the old values of a row are not sent again
// behind a request that has changed that row on the server. An upload that fails stays at the head
// of the API queue under its error handling and keeps its rows; one that is dropped without
// completing (the queue cleared, the API torn down) frees them with its destruction, and they go
// with a later upload. Main thread only.
class ChangeUpload {
public:
    // The next upload request, not queued: the rows that no other upload carries; null when there
    // are none.
    static std::shared_ptr<UserDataUpdateAPI::Request> CreateUserDataUpdateAPIRequest();
    // The latest upload built whose rows still wait for its completion; null when no upload carries
    // rows of the open database.
    static std::shared_ptr<UserDataUpdateAPI::Request> UploadInFlight();

    // What DatabaseAccess::UpdateUserData runs: queues the next upload on the API, when there are
    // rows that no upload carries yet, and, once the queue has drained, the one after it, until the
    // journal is empty. When the journal is found empty, the offline warning box, if shown, is
    // dismissed and its waiting action runs. Nothing while the database is locked or closed.
    static void UpdateUserData();

    // Installs UpdateUserData as the database access's upload hook.
    static void Install();
};

}  // namespace game
