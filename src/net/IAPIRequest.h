#pragma once
#include <string>

#include "net/IAPIResult.h"

namespace game {

// A request as the queue of API sees it.
class IAPIRequest {
public:
    virtual ~IAPIRequest() = default;
    // The endpoint path ("/user/create").
    virtual const std::string& URL() const = 0;
    virtual bool HasError() const = 0;
    virtual IAPIResult& RawResult() = 0;
    virtual const IAPIResult& RawResult() const = 0;
    // The request body: the UTF-8 bytes of the form's compact JSON, serialised at this moment.
    virtual std::string GetFormBytes() const = 0;
    // Parses the response body and, when it carries code 1, raises OnComplete.
    virtual void ApplyResult(const std::string& result) = 0;
    // Raises OnCompleteQueue.
    virtual void FinishedAPIQueue() = 0;
    // Gives the request a fresh, empty result: every attempt starts from one, so a transport failure
    // never shows the result of an earlier attempt.
    virtual void ResetResult() = 0;
};

}  // namespace game
