#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast event. Starts empty, so raising it needs no check for subscribers. Handlers are
// removed by the id that Add returned. Handlers added while the event is being raised are not
// called in that raise; handlers removed during a raise are not called after their removal.
// Copying an event does not copy its subscribers (a cloned object starts with none).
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
        handlers_.push_back({id, std::move(handler)});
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
            Handler h = handlers_[i].handler;  // the handler may remove itself
            h(args...);
        }
        if (--raising_ == 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> handlers_;
    int lastId_ = 0;
    int raising_ = 0;
};

}  // namespace engine
