#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A multicast event. Starts empty, so raising it needs no check for subscribers. Handlers are
// removed by the id that Add returned. Handlers added while the event is being raised are not
// called in that raise; handlers removed during a raise are not called after their removal.
// Copying an event does not copy its subscribers (a cloned object starts with none).
//
// A raise calls the handlers where they are stored, without copying them: each handler has a place
// of its own that stays put while handlers are added, and a removed handler is only dropped once no
// raise is running, so a handler may add or remove handlers (itself included) while it runs.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    int Add(Handler handler) {
        int id = ++lastId_;
        // An event that has handlers keeps a few places for those that come after removed ones.
        if (spare_.capacity() == 0) spare_.reserve(kSparePlaces);
        std::unique_ptr<Handler> place;
        if (!spare_.empty()) {
            place = std::move(spare_.back());
            spare_.pop_back();
            *place = std::move(handler);
        } else {
            place = std::make_unique<Handler>(std::move(handler));
        }
        handlers_.push_back({id, std::move(place)});
        return id;
    }
    int operator+=(Handler handler) { return Add(std::move(handler)); }
    void Remove(int id) {
        for (auto& h : handlers_)
            if (h.id == id) h.id = 0;
        if (raising_ == 0) Compact();
    }
    void operator-=(int id) { Remove(id); }
    void Clear() {
        for (auto& h : handlers_) h.id = 0;
        if (raising_ == 0) Compact();
    }
    bool Empty() const {
        for (auto& h : handlers_)
            if (h.id != 0) return false;
        return true;
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& h : handlers_)
            if (h.id != 0) ++n;
        return n;
    }

    void Invoke(Args... args) {
        ++raising_;
        size_t n = handlers_.size();
        for (size_t i = 0; i < n; ++i) {
            if (handlers_[i].id == 0) continue;
            // Stays alive while it runs: a removal during a raise only marks it.
            Handler& h = *handlers_[i].handler;
            h(args...);
        }
        if (--raising_ == 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        int id;
        std::unique_ptr<Handler> handler;
    };
    void Compact() {
        // The removed handlers go now (with what they hold); a few of their places are kept for the
        // next handlers, so that removing and adding again allocates nothing.
        for (Entry& e : handlers_) {
            if (e.id != 0 || !e.handler) continue;
            *e.handler = nullptr;
            if (spare_.size() < kSparePlaces) spare_.push_back(std::move(e.handler));
        }
        std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
    }
    static constexpr size_t kSparePlaces = 4;
    std::vector<Entry> handlers_;
    std::vector<std::unique_ptr<Handler>> spare_;
    int lastId_ = 0;
    int raising_ = 0;
};

}  // namespace engine
