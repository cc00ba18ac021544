#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Component;
class Engine;

namespace detail {

enum class WaitKind { None, NextFrame, Until, ScaledSeconds, RealSeconds, EndOfFrame, Handle };

struct TaskRecord;

struct PromiseBase {
    TaskRecord* record = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto& p = h.promise();
            if (p.continuation) return p.continuation;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { exception = std::current_exception(); }
};

// One started task: its root coroutine, the owner that it dies with, and what it waits for.
struct TaskRecord {
    std::coroutine_handle<> root;
    PromiseBase* rootPromise = nullptr;
    Ref<Component> owner;
    bool hasOwner = false;
    bool done = false;
    bool running = false;
    bool stopRequested = false;

    // The innermost suspended coroutine and its wait.
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::None;
    std::function<bool()> condition;
    double until = 0;
    long long registeredFrame = 0;
    bool registeredDuringEndOfFrame = false;
    std::shared_ptr<TaskRecord> awaited;

    ~TaskRecord();
};

void RegisterWait(TaskRecord* record, std::coroutine_handle<> h, WaitKind kind);
TaskRecord* RecordOf(std::coroutine_handle<> h);

}  // namespace detail

// A coroutine that runs on the main thread across frames. Awaiting a Task from another task runs it
// inline: its first step runs at once and the awaiting task resumes in the step in which it ends.
template <class T = void>
class [[nodiscard]] Task;

namespace detail {
template <class T>
struct TaskPromise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};
template <>
struct TaskPromise<void> : PromiseBase {
    Task<void> get_return_object();
    void return_void() {}
};
}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(h_); }
    Handle GetHandle() const { return h_; }
    Handle Release() { return std::exchange(h_, {}); }

    // Awaiting from another task.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        h_.promise().record = parent.promise().record;
        h_.promise().continuation = parent;
        return h_;
    }
    T await_resume() {
        if (h_ && h_.promise().exception) std::rethrow_exception(h_.promise().exception);
        if constexpr (!std::is_void_v<T>) return std::move(*h_.promise().value);
    }

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

// The handle of a started task: tells whether it has ended and stops it.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<detail::TaskRecord> r) : record_(std::move(r)) {}
    bool Valid() const { return static_cast<bool>(record_); }
    // True when the task ran to its end or was stopped.
    bool IsDone() const { return !record_ || record_->done; }
    void Stop();
    const std::shared_ptr<detail::TaskRecord>& Record() const { return record_; }
    bool operator==(const TaskHandle& o) const { return record_ == o.record_; }

    // Awaiting a started task: resumes in the task step of the first frame in which it has ended.
    bool await_ready() const noexcept { return IsDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        auto* r = h.promise().record;
        r->awaited = record_;
        detail::RegisterWait(r, h, detail::WaitKind::Handle);
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<detail::TaskRecord> record_;
};

// Resumes in the task step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::RegisterWait(h.promise().record, h, detail::WaitKind::NextFrame);
    }
    void await_resume() const noexcept {}
};

// Checked at once, then once a frame in the task step; resumes in the first check that is true.
// GCC 12 destroys the captures of a lambda written inside a co_await expression twice: capture by
// reference there, or build the awaiter as a named variable first and co_await that.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        auto* r = h.promise().record;
        r->condition = std::move(condition);
        detail::RegisterWait(r, h, detail::WaitKind::Until);
    }
    void await_resume() const noexcept {}
};

// Resumes while the condition is false (checked like WaitUntil).
struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> c)
        : WaitUntil([c = std::move(c)] { return !c(); }) {}
};

// Resumes in the task step of the first later frame at which the given scaled seconds have passed.
struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Arm(h.promise().record, h, detail::WaitKind::ScaledSeconds);
    }
    void await_resume() const noexcept {}

protected:
    void Arm(detail::TaskRecord* r, std::coroutine_handle<> h, detail::WaitKind kind) const;
};

// Like WaitForSeconds, on unscaled time.
struct WaitForSecondsRealtime : WaitForSeconds {
    explicit WaitForSecondsRealtime(double s) : WaitForSeconds(s) {}
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Arm(h.promise().record, h, detail::WaitKind::RealSeconds);
    }
};

// Resumes in the end-of-frame step of this frame (of the next one when already in it).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::RegisterWait(h.promise().record, h, detail::WaitKind::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
