/*
 * Sends queued requests one by one from a single coroutine and takes a request off the queue only
 * once its answer is accepted, so a failed one is still there to retry. Two flags steer this:
 * isCalling marks a live run, and isWaitingErrorSolution blocks new runs until ResolveError. Send
 * ends either by draining the queue or by passing a failure to the handler chain.
 */
#include "net/API.h"

#include <algorithm>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "net/APIRequestTrace.h"
#include "net/HttpAPITransport.h"
#include "net/PathUtility.h"

namespace game {

// The transport, HostURL and the event subscriptions are left as they were.
void API::Initialize() {
    requestQueue.clear();
    completedRequestQueue.clear();
    isCalling = false;
    isWaitingErrorSolution = false;
    stoppedBy.reset();
    RequestHeaders.clear();
    errorHandlers.clear();
}

void API::Call(std::shared_ptr<IAPIRequest> request) {
    if (!request) return;
    OnRequestAdding(*request);
    requestQueue.push_back(std::move(request));
    if (!isCalling && !isWaitingErrorSolution) StartSending();
}

void API::CallInterrupt(std::shared_ptr<IAPIRequest> request) {
    if (!request) return;
    requestQueue.push_front(std::move(request));
    if (!isCalling && !isWaitingErrorSolution) StartSending();
}

void API::Clear() {
    requestQueue.clear();
    completedRequestQueue.clear();
}

void API::ResolveError() {
    if (!isWaitingErrorSolution) return;
    isWaitingErrorSolution = false;
    if (!requestQueue.empty()) StartSending();
}

void API::StopForError(std::shared_ptr<IAPIRequest> failed) {
    if (!failed || !isCalling) return;
    stoppedBy = std::move(failed);
    isWaitingErrorSolution = true;
}

void API::AddErrorHandler(std::shared_ptr<APIErrorHandler> handler) {
    if (!handler) return;
    // With priorities 0, 1 and 100 in place, a second 1 stops at the 100 and lands just before it.
    auto at = std::find_if(errorHandlers.begin(), errorHandlers.end(),
                           [&](const auto& existing) { return existing->Priority > handler->Priority; });
    errorHandlers.insert(at, std::move(handler));
}

void API::RemoveHandler(const std::shared_ptr<APIErrorHandler>& handler) { std::erase(errorHandlers, handler); }

bool API::HandleError(IAPIRequest& request) {
    // A handler may add or remove handlers; the chain asked is the one that stood at the failure.
    auto handlers = errorHandlers;
    for (const auto& handler : handlers) {
        if (handler->OnError && handler->OnError(request)) return true;
    }
    return false;
}

bool API::IsReachable() const {
    return engine::Engine::Current().Get<engine::Device>().internetReachability !=
           engine::NetworkReachability::NotReachable;
}

void API::SetTransport(std::shared_ptr<APITransport> newTransport) { transport = std::move(newTransport); }

APITransport& API::Transport() {
    if (!transport) transport = std::make_shared<HttpAPITransport>();
    return *transport;
}

void API::StartSending() {
    // The task's first step runs at once and sets isCalling, so nothing queued meanwhile starts a
    // second one.
    StartCoroutine(Send());
}

engine::Task<> API::Send() {
    // A failure clears isCalling, so the run that resumes after it raises OnBeginCalling again;
    // requests completed before the failure stay in completedRequestQueue.
    if (!isCalling) {
        isCalling = true;
        OnBeginCalling();
    }
    while (!requestQueue.empty()) {
        std::shared_ptr<IAPIRequest> request = requestQueue.front();
        request->ResetResult();
        OnRequestPreparing(*request);

        std::string url = PathUtility::CombineWithSlash(HostURL, request->URL());
        // Copied after OnRequestPreparing, whose listeners write per-attempt headers such as the
        // signature.
        std::map<std::string, std::string> headers = RequestHeaders;
        std::string body = request->GetFormBytes();
        if (engine::Log::Enabled()) engine::Log::Info(APIRequestTrace::Describe(url, body, headers));

        std::shared_ptr<APIExchange> exchange = Transport().Post(url, headers, body);
        // The awaiter is a named local holding no owner of the exchange: GCC 12 may destroy the
        // captures of a temporary awaiter twice.
        APIExchange* pending = exchange.get();
        engine::WaitUntil answered([pending] { return !pending || pending->done; });
        co_await answered;

        // A null exchange ends the wait at once and counts as a failure.
        bool failed = !exchange || exchange->isNetworkError || exchange->IsHttpError();
        if (!failed) {
            request->ApplyResult(exchange->body);
            failed = request->HasError();
        }
        if (failed) {
            // Both flags change before the handlers run, so that a handler can call ResolveError
            // straight away and start a new run.
            isWaitingErrorSolution = true;
            isCalling = false;
            HandleError(*request);
            co_return;
        }

        // Looked up by identity because the queue may have changed during the wait. A request that
        // Clear removed meanwhile neither counts as completed nor raises OnEndCalling.
        auto at = std::find(requestQueue.begin(), requestQueue.end(), request);
        if (at != requestQueue.end()) {
            requestQueue.erase(at);
            completedRequestQueue.push_back(request);
            OnEndCalling(*request);
        }
        if (stoppedBy) {
            // StopForError has already set isWaitingErrorSolution, so only the run itself is ended
            // here.
            std::shared_ptr<IAPIRequest> failed = std::move(stoppedBy);
            stoppedBy.reset();
            isCalling = false;
            HandleError(*failed);
            co_return;
        }
    }

    isCalling = false;
    // The run's requests are taken first: a request queued from here on belongs to a new run.
    auto completed = std::move(completedRequestQueue);
    completedRequestQueue.clear();
    OnEndAllCalling();
    for (const auto& request : completed) request->FinishedAPIQueue();
}

}  // namespace game
