#pragma once
#include <string>
#include <utility>

#include "engine/Event.h"
#include "net/IAPIRequest.h"
#include "net/JsonFields.h"

namespace game {

// One request of an endpoint: its path, the form that becomes the JSON body, and the typed result
// parsed from the response (in practice APIResult over the endpoint's Response). Made by the
// endpoint classes' CreateRequest and held by shared pointer; the queue keeps it alive until it is done.
template <class TForm, class TResult>
class APIRequest : public IAPIRequest {
public:
    using FormType = TForm;
    using ResultType = TResult;

    explicit APIRequest(std::string url) : url(std::move(url)) {}

    // Filled by the caller before the request is queued.
    TForm Form{};
    // Filled from the response.
    TResult Result{};

    // Raised as soon as a response with result code 1 has been parsed.
    engine::Event<APIRequest&> OnComplete;
    // Raised when the queue that carried the request has drained.
    engine::Event<> OnCompleteQueue;

    const std::string& URL() const override { return url; }
    bool HasError() const override { return Result.HasError(); }
    IAPIResult& RawResult() override { return Result; }
    const IAPIResult& RawResult() const override { return Result; }
    std::string GetFormBytes() const override {
        return ToJson(Form).dump(-1, ' ', false, ojson::error_handler_t::replace);
    }
    void ApplyResult(const std::string& result) override {
        Result.SetText(result);
        if (!Result.HasError()) OnComplete(*this);
    }
    void FinishedAPIQueue() override { OnCompleteQueue(); }
    void ResetResult() override { Result = TResult{}; }

private:
    std::string url;
};

}  // namespace game
