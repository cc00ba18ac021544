/*
 * Holds events while a transaction is open and delivers them at once otherwise. EnqueueEvent
 * drives that state: a begin starts the holding, a commit sends the held events as one batch, a
 * rollback drops them. PrepareCommit has to run before the Commit event is enqueued, because that
 * event ends the holding and empties the queue.
 */
#include "data/DatabaseEventSender.h"

namespace game {

DatabaseEventSender::ReceiverId DatabaseEventSender::AddReceiver(std::string_view tableName, Callback callback) {
    auto it = receivers.find(tableName);
    if (it == receivers.end()) it = receivers.emplace(std::string(tableName), ListenerList<const DatabaseEvent&>{}).first;
    return it->second.Add(std::move(callback));
}

void DatabaseEventSender::RemoveReceiver(std::string_view tableName, ReceiverId id) {
    auto it = receivers.find(tableName);
    if (it != receivers.end()) it->second.Remove(id);
}

void DatabaseEventSender::EnqueueEvent(DatabaseEvent event) {
    switch (event.EventType) {
        case DatabaseEventType::Commit: {
            isInTransaction = false;
            committingGiven = 0;
            std::vector<DatabaseEvent> batch;
            // Emptied before delivery, with the holding already ended: an ordinary event that a
            // receiver enqueues now goes out as its own batch and leaves the one being walked
            // untouched.
            batch.swap(queue);
            Send(batch);
            return;
        }
        case DatabaseEventType::BeginTransaction:
            queue.clear();
            committingGiven = 0;
            isInTransaction = true;
            return;
        case DatabaseEventType::Rollback:
            queue.clear();
            committingGiven = 0;
            isInTransaction = false;
            return;
        default:
            if (isInTransaction) {
                queue.push_back(std::move(event));
            } else {
                std::vector<DatabaseEvent> batch;
                batch.push_back(std::move(event));
                Send(batch);
            }
            return;
    }
}

void DatabaseEventSender::PrepareCommit() {
    if (!isInTransaction || eventCommitting.Count() == 0 || committingGiven >= queue.size()) return;
    // A copy: the handlers' own writes add to the queue.
    std::vector<DatabaseEvent> events(queue.begin() + static_cast<std::ptrdiff_t>(committingGiven), queue.end());
    eventCommitting.Invoke(events);
    // Read after the handlers ran: 3 held events plus 2 raised by handlers make 5, so a second
    // call returns at the check above.
    committingGiven = queue.size();
}

void DatabaseEventSender::Send(const std::vector<DatabaseEvent>& events) {
    // Runs of events of one table look their receivers up once. Only a list found is kept: one
    // added by a callback meanwhile is found at the next event of its table.
    const std::string* lastName = nullptr;
    ListenerList<const DatabaseEvent&>* lastList = nullptr;
    for (const DatabaseEvent& event : events) {
        // An event without a table name reaches only the batch hook.
        if (event.TableName.empty()) continue;
        if (!lastName || event.TableName != *lastName) {
            auto it = receivers.find(event.TableName);
            // Pointers into the map survive callbacks: std::map keeps its nodes in place on
            // insertion, and RemoveReceiver empties a list without erasing its entry.
            lastName = it != receivers.end() ? &it->first : nullptr;
            lastList = it != receivers.end() ? &it->second : nullptr;
        }
        if (lastList) lastList->Invoke(event);
    }
    eventSending.Invoke(events);
}

}  // namespace game
