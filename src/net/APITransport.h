#pragma once
#include <map>
#include <memory>
#include <string>

namespace game {

// One POST of the API in flight. The transport fills it and sets `done` on a later frame; the
// sending task of API waits for that.
struct APIExchange {
    bool done = false;
    // No answer arrived: no connection, a refused or dropped connection, a time-out.
    bool isNetworkError = false;
    // The HTTP status of the answer (0 without one).
    long statusCode = 0;
    std::string body;
    // The transport's description of a failure, for the log.
    std::string error;

    // An answer with an HTTP error status (400 and above).
    bool IsHttpError() const { return !isNetworkError && statusCode >= 400; }
};

// The way API's requests reach the server. The game's transport is the engine's HTTP client
// (HttpAPITransport); tests of the queue's orders may put an in-process one in its place.
class APITransport {
public:
    virtual ~APITransport() = default;
    // Starts a POST of the raw body with the given headers; never completes it in the same call.
    virtual std::shared_ptr<APIExchange> Post(const std::string& url, const std::map<std::string, std::string>& headers,
                                              const std::string& body) = 0;
};

}  // namespace game
