#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace game {

// An ordered list of callbacks, called in the order they were added. A callback added while the
// list is being called is called in the same round; one removed is not called any more. Adding
// gives an id, by which the callback is removed.
template <class... Args>
class ListenerList {
public:
    using Callback = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Add(Callback callback) {
        Id id = ++lastId;
        entries.push_back(std::make_shared<Entry>(Entry{id, std::move(callback), false}));
        return id;
    }

    // Takes the callback out; false when no callback has that id.
    bool Remove(Id id) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if ((*it)->id != id || (*it)->removed) continue;
            (*it)->removed = true;
            if (walking == 0) entries.erase(it);
            return true;
        }
        return false;
    }

    void Invoke(Args... args) {
        ++walking;
        struct Done {
            ListenerList* list;
            ~Done() {
                if (--list->walking == 0) std::erase_if(list->entries, [](const auto& e) { return e->removed; });
            }
        } done{this};
        for (std::size_t i = 0; i < entries.size(); ++i) {
            std::shared_ptr<Entry> entry = entries[i];
            if (!entry->removed && entry->callback) entry->callback(args...);
        }
    }

    std::size_t Count() const {
        std::size_t count = 0;
        for (const auto& e : entries)
            if (!e->removed) ++count;
        return count;
    }

private:
    struct Entry {
        Id id;
        Callback callback;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> entries;
    Id lastId = 0;
    int walking = 0;
};

}  // namespace game
