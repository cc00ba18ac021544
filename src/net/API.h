#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Task.h"
#include "framework/SingletonComponent.h"
#include "net/APIErrorHandler.h"
#include "net/APITransport.h"
#include "net/IAPIRequest.h"

namespace game {

// The client half of the game's JSON API: one queue of requests, sent one at a time as POSTs of the
// form's JSON to HostURL joined with the request's path, and one chain of error handlers. It knows
// nothing of the game: headers, signature, journal upload, server time and server operations are
// attached by the API manager through the events below.
//
// States: idle; sending (IsCalling); waiting for a decision (IsWaitingErrorSolution, the failed request
// at the head of the queue). A failure of any kind (network error, HTTP error status, a result code
// other than 1) stops the queue and goes to the error handlers; nothing is sent until ResolveError.
//
// For one request that succeeds the order is: OnRequestPreparing, the POST, OnComplete, OnEndCalling;
// once the whole queue has drained: OnEndAllCalling, then the OnCompleteQueue callbacks of every
// request of the run, in completion order.
//
// Everything runs on the main thread; the sending task is owned by this component and resumes across
// frames. Exactly one request is in flight at a time. One instance lives on the persistent system
// object for the application's life (Instance()).
class API : public SingletonComponent<API> {
    ENGINE_COMPONENT(API)

    API() = default;

    // Empties both queues, clears both flags, the headers and the error handlers.
    void Initialize();

    // Raises OnRequestAdding, appends the request and starts sending unless a run is going on or a
    // decision is awaited. A request queued from OnRequestAdding lands ahead of the one being added.
    void Call(std::shared_ptr<IAPIRequest> request);
    // Puts the request at the head of the queue, ahead of a failed request that waits there, without
    // OnRequestAdding; starts sending under the same condition as Call. For use while no request is in
    // flight: from OnEndCalling and from error handlers.
    void CallInterrupt(std::shared_ptr<IAPIRequest> request);
    // Empties the queue and the completed requests, whose OnCompleteQueue then never runs. For use while
    // a decision is awaited, followed by ResolveError.
    void Clear();
    // While a decision is awaited: clears the wait and, when the queue is not empty, sends its head
    // (the failed request again, unless it was cleared or something was put ahead of it).
    void ResolveError();
    // From OnEndCalling only: ends the run as a failure would, on a request that is not in the queue
    // (the API manager's server operation that could not be applied). Once OnEndCalling has returned,
    // the queue waits for a decision and the error handlers are asked about `failed`; the request
    // that just succeeded stays among the completed ones.
    void StopForError(std::shared_ptr<IAPIRequest> failed);

    // Inserts the handler before the first one of a greater priority (equal priorities keep the order
    // of adding).
    void AddErrorHandler(std::shared_ptr<APIErrorHandler> handler);
    void RemoveHandler(const std::shared_ptr<APIErrorHandler>& handler);
    // Asks the handlers in order until one returns true; tells whether one did.
    bool HandleError(IAPIRequest& request);

    // True when the device reports any network (Wi-Fi or mobile data); makes no request.
    bool IsReachable() const;

    // The base URL to which every request path is joined.
    std::string HostURL;
    // Headers sent with every request, as they stand when an attempt starts.
    std::map<std::string, std::string> RequestHeaders;

    engine::Event<IAPIRequest&> OnRequestAdding;
    engine::Event<> OnBeginCalling;
    engine::Event<IAPIRequest&> OnRequestPreparing;
    engine::Event<IAPIRequest&> OnEndCalling;
    engine::Event<> OnEndAllCalling;

    bool IsCalling() const { return isCalling; }
    bool IsWaitingErrorSolution() const { return isWaitingErrorSolution; }
    const std::deque<std::shared_ptr<IAPIRequest>>& RequestQueue() const { return requestQueue; }
    const std::deque<std::shared_ptr<IAPIRequest>>& CompletedRequestQueue() const { return completedRequestQueue; }
    const std::vector<std::shared_ptr<APIErrorHandler>>& ErrorHandlers() const { return errorHandlers; }

    // The way requests reach the server: the engine's HTTP client unless another is set.
    void SetTransport(std::shared_ptr<APITransport> transport);
    APITransport& Transport();

private:
    void StartSending();
    engine::Task<> Send();

    std::deque<std::shared_ptr<IAPIRequest>> requestQueue;
    std::deque<std::shared_ptr<IAPIRequest>> completedRequestQueue;
    bool isCalling = false;
    bool isWaitingErrorSolution = false;
    std::vector<std::shared_ptr<APIErrorHandler>> errorHandlers;
    std::shared_ptr<APITransport> transport;
    // The failure that StopForError reports once OnEndCalling has returned.
    std::shared_ptr<IAPIRequest> stoppedBy;
};

}  // namespace game
