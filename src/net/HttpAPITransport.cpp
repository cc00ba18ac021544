/*
 * Starts a POST and returns at once with an exchange that is still open; the completion callback,
 * which shares ownership of it, fills it in later.
 */
#include "net/HttpAPITransport.h"

#include "engine/WebRequest.h"

namespace game {

std::shared_ptr<APIExchange> HttpAPITransport::Post(const std::string& url,
                                                    const std::map<std::string, std::string>& headers,
                                                    const std::string& body) {
    auto exchange = std::make_shared<APIExchange>();
    auto request = engine::WebRequest::Post(url, body);
    for (const auto& [name, value] : headers) request->SetRequestHeader(name, value);
    // The finished request is handed to the callback; capturing it would keep it alive for good.
    request->OnCompleted([exchange](engine::AsyncOperation& operation) {
        auto& finished = static_cast<engine::WebRequest&>(operation);
        // ProtocolError does not count as a network error: such an exchange is told apart by its
        // statusCode and error.
        exchange->isNetworkError = finished.result() != engine::WebRequestResult::Success &&
                                   finished.result() != engine::WebRequestResult::ProtocolError;
        exchange->statusCode = finished.responseCode();
        exchange->body = finished.downloadedData();
        exchange->error = finished.error();
        // Set last, so whoever sees done finds the other fields filled.
        exchange->done = true;
    });
    // Sent only once the headers and the callback are in place.
    request->Send();
    return exchange;
}

}  // namespace game
