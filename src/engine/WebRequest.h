#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Engine.h"

namespace engine {

// Header lines in the order they were set or received.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// How a request ended.
enum class WebRequestResult {
    InProgress,           // not sent, or not finished yet
    Success,              // an answer with a status below 400
    ConnectionError,      // no answer: refused, unreachable, timed out, aborted, or a TLS failure
    ProtocolError,        // an answer with an HTTP error status (400 and above)
    DataProcessingError,  // an answer that the request could not use (a bundle with a wrong CRC, ...)
};

// One HTTP request: GET, or POST with a raw body, over http or https only (redirects too), with the
// certificate always checked. Send() hands it to the Http service, which drives every transfer
// through libcurl's multi interface once a frame on the main thread; the request finishes (as an
// AsyncOperation) in the PreTasks phase of the frame whose poll saw the transfer end, which is never
// the frame it was sent in. An operation that finishes has always ended one way or another:
// result() tells which. Cookies travel as the "Cookie" header that the caller sets; the answer's
// "Set-Cookie" lines are among its headers. Made with Get or Post (std::make_shared).
class WebRequest : public AsyncOperation {
public:
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body);

    WebRequest(std::string method, std::string url, std::string body = {});
    ~WebRequest() override;

    const std::string& method() const { return method_; }
    const std::string& url() const { return url_; }
    const std::string& uploadData() const { return body_; }

    // Sets a header for the request, replacing one of the same name (names compare without case).
    // An empty value is sent as an empty header. Refused (false, with a warning that names the
    // header but not its value) after Send, for a name that is not an HTTP token and for a value
    // holding a line break or NUL, which would let a value write further header lines.
    bool SetRequestHeader(std::string_view name, std::string_view value);
    std::optional<std::string> GetRequestHeader(std::string_view name) const;
    const HttpHeaders& requestHeaders() const { return requestHeaders_; }

    // Seconds the whole transfer may take, connection included; 0 leaves only the limits that every
    // transfer has (Http). Read when the request is sent.
    float timeout = 0;

    // Starts the request; a second Send does nothing. Returns the request, to await.
    virtual AsyncOperationPtr Send();
    // Ends a request that is under way: it finishes as a connection error "Request aborted".
    void Abort();

    bool isSent() const { return sent_; }
    WebRequestResult result() const { return result_; }
    bool isNetworkError() const { return result_ == WebRequestResult::ConnectionError; }
    bool isHttpError() const { return result_ == WebRequestResult::ProtocolError; }
    bool isTimedOut() const { return timedOut_; }
    // Empty on success; otherwise what went wrong ("Request timeout", "HTTP/1.1 404 Not Found", ...).
    const std::string& error() const { return error_; }
    // The HTTP status of the answer; 0 when none arrived.
    long responseCode() const { return responseCode_; }
    // The answer's headers (of the last answer when redirects were followed).
    const HttpHeaders& responseHeaders() const { return responseHeaders_; }
    // The value of the first answer header of that name (without case), or nullopt.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    // The answer's body, byte for byte.
    const std::string& downloadedData() const { return downloaded_; }
    const std::string& text() const { return downloaded_; }

protected:
    bool Run() override;
    // For requests that end without a transfer (served from a cache, refused before sending):
    // ends the request with this outcome; it finishes on the next frame.
    void FinishWithoutTransfer(WebRequestResult result, std::string error, long responseCode = 0);
    // Subclasses that take over a successful answer change the outcome here (from Run).
    void SetOutcome(WebRequestResult result, std::string error) {
        result_ = result;
        error_ = std::move(error);
    }
    // Drops the body once a subclass has taken it over.
    std::string TakeDownloadedData() { return std::move(downloaded_); }
    void SetDownloadedData(std::string data) { downloaded_ = std::move(data); }
    void MarkSent() { sent_ = true; }

private:
    friend class Http;

    std::string method_, url_, body_;
    HttpHeaders requestHeaders_;
    bool sent_ = false;
    bool inFlight_ = false;
    WebRequestResult result_ = WebRequestResult::InProgress;
    bool timedOut_ = false;
    std::string error_;
    long responseCode_ = 0;
    std::string statusLine_;
    HttpHeaders responseHeaders_;
    std::string downloaded_;

    // Transfer state, owned while the request is in flight.
    void* easy_ = nullptr;
    void* headerList_ = nullptr;
    std::vector<char> errorBuffer_;
    // The stall watch: bytes received (head and body), the bytes moved at the last check that saw some
    // move, and when that was.
    uint64_t receivedBytes_ = 0;
    uint64_t lastMovedBytes_ = 0;
    std::chrono::steady_clock::time_point lastMoved_;
    std::chrono::steady_clock::duration stallLimit_{};
};

// The engine's HTTP transport: one libcurl multi handle, polled in the PreUpdate phase of every
// frame. No thread is started and no call waits on the network: a frame only moves the transfers
// on as far as the sockets allow.
//
// No transfer waits for ever. Every request has two limits from the build's configuration
// (engine::Configuration::Global(), read when the request is sent; seconds as decimal text):
//   "http_connect_timeout_seconds"  the time to reach the server and set up the connection;
//   "http_stall_timeout_seconds"    how long the transfer may go, once the connection is set up and
//                                   the request starts going out, without a byte sent or received:
//                                   the wait for the answer included, and any pause in the middle of
//                                   a body (checked once a frame, on the steady clock).
// A value that is absent or empty gives the default, and so does one that is not a number above 0 (with
// a warning that names the key).
// The defaults let a phone on a slow network through and end a server that accepts and never answers,
// or stops half way through a body: either ends as a connection error "Request timeout".
class Http : public Service {
public:
    static constexpr const char* ConnectTimeoutKey = "http_connect_timeout_seconds";
    static constexpr const char* StallTimeoutKey = "http_stall_timeout_seconds";
    static constexpr double DefaultConnectTimeoutSeconds = 30;
    static constexpr double DefaultStallTimeoutSeconds = 30;

    // The limits as the configuration gives them now.
    static double ConnectTimeoutSeconds();
    static double StallTimeoutSeconds();

    explicit Http(Engine& engine);
    ~Http() override;

    // Transfers under way.
    size_t InFlightCount() const { return inFlight_.size(); }
    // For whoever steps frames by hand (tests, tools): waits until a socket of a transfer under way
    // is ready or `timeoutMs` has passed; returns at once when no transfer is under way. The frame
    // loop itself never calls it.
    void WaitForTransfers(int timeoutMs);

private:
    friend class WebRequest;
    void Start(const std::shared_ptr<WebRequest>& request);
    void Abort(WebRequest* request);
    void Poll();
    // Ends the transfers that have moved no byte for their stall limit, as time-outs.
    void EndStalledTransfers();
    // Takes a transfer off the multi handle and finishes its request with a connection error.
    void EndTransfer(WebRequest* request, std::string error, bool timedOut);
    void Complete(WebRequest* request, int curlCode);
    void Release(WebRequest* request);
    static size_t OnHeader(char* data, size_t size, size_t count, void* user);
    static size_t OnBody(char* data, size_t size, size_t count, void* user);

    Engine& engine_;
    int hook_ = 0;
    void* multi_ = nullptr;
    std::map<void*, std::shared_ptr<WebRequest>> inFlight_;
};

}  // namespace engine
