#pragma once
#include "net/APITransport.h"

namespace game {

// API's transport over the engine's HTTP client (libcurl, polled once a frame on the main thread).
// The client adds no time-out of its own.
class HttpAPITransport : public APITransport {
public:
    std::shared_ptr<APIExchange> Post(const std::string& url, const std::map<std::string, std::string>& headers,
                                      const std::string& body) override;
};

}  // namespace game
