#pragma once
#include <concepts>
#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Task.h"

namespace engine {

class AsyncOperation;

// Awaits an operation from a task: resumes in the task step of the frame in which it finishes.
struct AsyncOperationAwaiter {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const noexcept;
    template <class P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const noexcept {}
};

// Something the engine finishes on a later frame: a scene load or unload, a resource load, the
// release of unused assets. It finishes in the PreTasks phase of the frame it is due in, so a task
// that awaits it (`co_await op` with the shared pointer, or `co_await *op`) resumes in that same
// frame's task step. An operation always finishes, also when it fails (succeeded() then tells).
// Operations are made with std::make_shared and never copied.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    // 0 until the operation has finished, 1 from then on.
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // False when the operation could not do what it was asked (an unknown scene, a missing file).
    bool succeeded() const { return succeeded_; }
    long long requestedFrame() const { return requestedFrame_; }
    long long finishedFrame() const { return finishedFrame_; }

    // Runs the callback when the operation finishes, or at once when it already has. Callbacks run
    // in the order they were added.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

    AsyncOperationAwaiter operator co_await() { return AsyncOperationAwaiter{shared_from_this()}; }

protected:
    // The work of the operation, done when it is due; returns whether it succeeded.
    virtual bool Run() { return true; }
    // Records the current frame as the one the operation was requested in, for operations that
    // reach the queue only when their outside work is done (AsyncOperations::FinishSoon).
    void MarkRequested();

private:
    friend class AsyncOperations;
    void Finish(long long frame);

    bool done_ = false;
    bool succeeded_ = false;
    long long requestedFrame_ = 0;
    long long finishedFrame_ = -1;
    long long dueFrame_ = 0;
    std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

inline bool AsyncOperationAwaiter::await_ready() const noexcept { return !op || op->isDone(); }
template <class P>
void AsyncOperationAwaiter::await_suspend(std::coroutine_handle<P> h) {
    WaitUntil wait([op = op] { return op->isDone(); });
    wait.await_suspend(h);
}

template <class Op>
    requires std::derived_from<Op, AsyncOperation>
AsyncOperationAwaiter operator co_await(const std::shared_ptr<Op>& op) {
    return AsyncOperationAwaiter{op};
}

// The queue of the engine's asynchronous operations. Each finishes in the PreTasks phase of the frame
// `frames` (at least 1) frames after the one it was started in, so never in the frame that started it;
// operations due in the same frame finish in the order they were started. An operation started
// while others finish is due on a later frame.
class AsyncOperations : public Service {
public:
    explicit AsyncOperations(Engine& engine);
    ~AsyncOperations() override;

    // Queues the operation and returns it.
    template <class Op>
    std::shared_ptr<Op> Start(std::shared_ptr<Op> op, int frames = 1) {
        Enqueue(op, frames);
        return op;
    }
    // Queues an operation whose work is done elsewhere (a transfer that a service polls) and that
    // was requested earlier (MarkRequested): it finishes in this frame's PreTasks phase when that
    // phase has not begun yet, else in the next frame's.
    template <class Op>
    std::shared_ptr<Op> FinishSoon(std::shared_ptr<Op> op) {
        EnqueueDueNow(op);
        return op;
    }
    size_t PendingCount() const { return pending_.size(); }

private:
    void Enqueue(const AsyncOperationPtr& op, int frames);
    void EnqueueDueNow(const AsyncOperationPtr& op);
    void FinishDue();

    Engine& engine_;
    int hook_ = 0;
    std::deque<AsyncOperationPtr> pending_;
};

}  // namespace engine
