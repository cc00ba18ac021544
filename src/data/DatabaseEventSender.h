#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/DatabaseEvent.h"
#include "data/ListenerList.h"
#include "data/Table.h"
#include "engine/Event.h"

namespace game {

// Delivers the database's events: to the receivers of each event's table, then to the
// EventSending hook with the whole batch. Table receivers added while a batch is being delivered
// are called in that delivery too. Inside a transaction the events are held and delivered
// as one batch at the commit, or dropped at the rollback.
//
// Before a transaction commits, the EventCommitting hook is given the held events it has not been
// given yet, so that what it writes (the change journal) is committed with them, or not at all.
class DatabaseEventSender {
public:
    using Callback = std::function<void(const DatabaseEvent&)>;
    using ReceiverId = ListenerList<const DatabaseEvent&>::Id;
    using BatchHook = engine::Event<const std::vector<DatabaseEvent>&>;
    using CommitHook = ListenerList<const std::vector<DatabaseEvent>&>;

    ReceiverId AddReceiver(std::string_view tableName, Callback callback);
    void RemoveReceiver(std::string_view tableName, ReceiverId id);
    ReceiverId AddReceiver(const RecordType& type, Callback callback) {
        return AddReceiver(type.Name(), std::move(callback));
    }
    void RemoveReceiver(const RecordType& type, ReceiverId id) { RemoveReceiver(type.Name(), id); }
    template <Record T>
    ReceiverId AddReceiver(Callback callback) {
        return AddReceiver(T::DbTableName(), std::move(callback));
    }
    template <Record T>
    void RemoveReceiver(ReceiverId id) {
        RemoveReceiver(T::DbTableName(), id);
    }

    // The one entry for new events.
    void EnqueueEvent(DatabaseEvent event);
    // Delivers a batch: table receivers event by event, then EventSending once.
    void Send(const std::vector<DatabaseEvent>& events);

    // Called with every delivered batch, also an empty one.
    BatchHook& EventSending() { return eventSending; }

    bool IsHolding() const { return isInTransaction; }

    // Called inside a transaction, before its COMMIT, with the events held since the last call; the
    // handlers may write in the transaction. A handler that throws fails the commit.
    CommitHook& EventCommitting() { return eventCommitting; }
    const CommitHook& EventCommitting() const { return eventCommitting; }
    // Raises EventCommitting with the held events not given to it yet. Once the handlers have
    // returned, the events they raised themselves count as given too.
    void PrepareCommit();

private:
    std::map<std::string, ListenerList<const DatabaseEvent&>, std::less<>> receivers;
    std::vector<DatabaseEvent> queue;
    bool isInTransaction = false;
    // How many held events EventCommitting has been given.
    std::size_t committingGiven = 0;
    BatchHook eventSending;
    CommitHook eventCommitting;
};

}  // namespace game
