#include "engine/AsyncOperation.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Log.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (done_) {
        callback(*this);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

namespace {
// A failure in one operation or callback is logged and does not stop the others.
template <class F>
bool Guarded(const char* what, F&& f) {
    try {
        return f();
    } catch (const std::exception& ex) {
        Log::Error(std::string(what) + " failed: " + ex.what());
    } catch (...) {
        Log::Error(std::string(what) + " failed");
    }
    return false;
}
}  // namespace

void AsyncOperation::MarkRequested() {
    if (Engine::HasCurrent()) requestedFrame_ = Engine::Current().frameCount();
}

void AsyncOperation::Finish(long long frame) {
    if (done_) return;
    auto keep = shared_from_this();
    succeeded_ = Guarded("asynchronous operation", [this] { return Run(); });
    done_ = true;
    finishedFrame_ = frame;
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& c : callbacks)
        Guarded("completion callback", [&] {
            c(*this);
            return true;
        });
}

AsyncOperations::AsyncOperations(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddFrameHook(FramePhase::PreTasks, [this] { FinishDue(); });
}

AsyncOperations::~AsyncOperations() {
    engine_.RemoveFrameHook(hook_);
    // Operations that go with the engine unfinished drop their callbacks: a callback often holds the
    // operation's owner, which holds the operation, and that circle would outlive the engine.
    std::vector<std::function<void(AsyncOperation&)>> dropped;
    for (auto& op : pending_) {
        for (auto& callback : op->callbacks_) dropped.push_back(std::move(callback));
        op->callbacks_.clear();
    }
    pending_.clear();
}

void AsyncOperations::Enqueue(const AsyncOperationPtr& op, int frames) {
    if (!op || op->done_) return;
    op->requestedFrame_ = engine_.frameCount();
    op->dueFrame_ = op->requestedFrame_ + std::max(frames, 1);
    pending_.push_back(op);
}

void AsyncOperations::EnqueueDueNow(const AsyncOperationPtr& op) {
    if (!op || op->done_) return;
    op->dueFrame_ = engine_.frameCount();
    pending_.push_back(op);
}

void AsyncOperations::FinishDue() {
    long long now = engine_.frameCount();
    // Only the operations queued before this phase began; those started by a finishing one wait.
    std::vector<AsyncOperationPtr> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if ((*it)->dueFrame_ <= now) {
            due.push_back(*it);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& op : due) op->Finish(now);
}

}  // namespace engine
