#pragma once
#include <functional>
#include <utility>

#include "net/IAPIRequest.h"

namespace game {

// One link of API's error chain. OnError takes the failed request and returns true when it has
// handled the failure (later handlers are then not asked). Lower priorities run first: the loading
// overlay 0, screens 1, the API manager 100.
class APIErrorHandler {
public:
    APIErrorHandler(std::function<bool(IAPIRequest&)> onError, int priority)
        : OnError(std::move(onError)), Priority(priority) {}

    std::function<bool(IAPIRequest&)> OnError;
    int Priority = 0;
};

}  // namespace game
